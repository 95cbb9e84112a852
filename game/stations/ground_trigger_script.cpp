#include "game/stations/ground_trigger_script.h"

#include "game/stations/ground_build_script.h"

namespace game {

void GroundTriggerScript::describe(engine::FieldList<GroundTriggerScript>& f) {
    f.field("groundbuildscript", &GroundTriggerScript::groundbuildscript);
    f.field("ParticleMovePointsList", &GroundTriggerScript::ParticleMovePointsList);
}

}  // namespace game
