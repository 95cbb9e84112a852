/*
 * Registers EndTriggerScript and describes its one field, the cave pointer, to the engine under
 * the name cavescript.
 */
#include "game/stations/end_trigger_script.h"

#include "engine/core/class_registry.h"
#include "game/stations/cave_script.h"

namespace game {

ACRE_REGISTER_COMPONENT(EndTriggerScript);

void EndTriggerScript::describe(engine::FieldList<EndTriggerScript>& f) {
    f.field("cavescript", &EndTriggerScript::cavescript);
}

}  // namespace game
