/*
 * Registers the cave reference under its field name, so set-up data can fill it.
 */
#include "game/stations/end_trigger_script.h"

#include "game/stations/cave_script.h"

namespace game {

void EndTriggerScript::describe(engine::FieldList<EndTriggerScript>& f) {
    f.field("cavescript", &EndTriggerScript::cavescript);
}

}  // namespace game
