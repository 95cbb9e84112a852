/*
 * Answers questions about the plot it points to without changing it: whether it is on sale or
 * bought, and how much it asks, read through the plot's own unlocked() and owed().
 */
#include "game/stations/ground_trigger_script.h"

#include "engine/core/saturating_int.h"
#include "engine/core/scene_object.h"
#include "game/stations/ground_build_script.h"

namespace game {

void GroundTriggerScript::describe(engine::FieldList<GroundTriggerScript>& f) {
    f.field("groundbuildscript", &GroundTriggerScript::groundbuildscript);
    f.field("ParticleMovePointsList", &GroundTriggerScript::ParticleMovePointsList);
}

// Without a plot both flags stay false. An active trigger object is what separates a plot on sale
// from one merely locked.
GroundTriggerScript::Seen GroundTriggerScript::seen() const {
    Seen s;
    const GroundBuildScript* plot = groundbuildscript;
    s.bought = plot && plot->unlocked();
    s.onSale = plot && !plot->unlocked() && object().activeInHierarchy();
    return s;
}

template <class Counts>
int GroundTriggerScript::owedWhere(Counts counts) const {
    const GroundBuildScript* plot = groundbuildscript;
    int total = 0;
    if (plot)
        for (std::size_t i = 0; i < plot->requireddata.size(); ++i)
            if (counts(plot->requireddata[i])) total = engine::saturatingAdd(total, plot->owed(static_cast<int>(i)));
    return total;
}

// Two requirements for the same resource, 5 and 3, give 8.
int GroundTriggerScript::owed(int resourceID) const {
    return owedWhere([resourceID](const RequiredData& r) { return r.ResourceID == resourceID; });
}

int GroundTriggerScript::owedInAll() const {
    return owedWhere([](const RequiredData&) { return true; });
}

}  // namespace game
