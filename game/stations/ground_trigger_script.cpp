/*
 * Holds data without behaviour: describe registers the link to the plot and the paths that
 * GroundBuildScript::SpendCurrency picks from for paid items.
 */
#include "game/stations/ground_trigger_script.h"

#include "engine/core/class_registry.h"
#include "game/stations/ground_build_script.h"

namespace game {

ACRE_REGISTER_COMPONENT(GroundTriggerScript);

void GroundTriggerScript::describe(engine::FieldList<GroundTriggerScript>& f) {
    f.field("groundbuildscript", &GroundTriggerScript::groundbuildscript);
    f.field("ParticleMovePointsList", &GroundTriggerScript::ParticleMovePointsList);
}

}  // namespace game
