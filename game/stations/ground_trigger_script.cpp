#include "game/stations/ground_trigger_script.h"

#include "engine/core/saturating_int.h"
#include "engine/core/scene_object.h"
#include "game/stations/ground_build_script.h"

namespace game {

void GroundTriggerScript::describe(engine::FieldList<GroundTriggerScript>& f) {
    f.field("groundbuildscript", &GroundTriggerScript::groundbuildscript);
    f.field("ParticleMovePointsList", &GroundTriggerScript::ParticleMovePointsList);
}

GroundTriggerScript::Seen GroundTriggerScript::seen() const {
    Seen s;
    const GroundBuildScript* plot = groundbuildscript;
    s.bought = plot && plot->unlocked();
    s.onSale = plot && !plot->unlocked() && object().activeInHierarchy();
    return s;
}

int GroundTriggerScript::owed(int resourceID) const {
    const GroundBuildScript* plot = groundbuildscript;
    int total = 0;
    if (plot)
        for (std::size_t i = 0; i < plot->requireddata.size(); ++i)
            if (plot->requireddata[i].ResourceID == resourceID)
                total = engine::saturatingAdd(total, plot->owed(static_cast<int>(i)));
    return total;
}

int GroundTriggerScript::owedInAll() const {
    const GroundBuildScript* plot = groundbuildscript;
    int total = 0;
    if (plot)
        for (std::size_t i = 0; i < plot->requireddata.size(); ++i)
            total = engine::saturatingAdd(total, plot->owed(static_cast<int>(i)));
    return total;
}

}  // namespace game
