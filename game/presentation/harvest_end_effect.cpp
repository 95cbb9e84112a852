#include "game/presentation/harvest_end_effect.h"

#include "engine/core/scene_object.h"
#include "game/core/delegate_script.h"

namespace game {

void HarvestEndEffect::describe(engine::FieldList<HarvestEndEffect>& f) {
    f.field("Body", &HarvestEndEffect::Body);
    f.field("Burst", &HarvestEndEffect::Burst);
    f.field("Remains", &HarvestEndEffect::Remains);
}

void HarvestEndEffect::onEnable() {
    // What the body is now is where it starts: a harvestable that comes back already used up
    // shows its remains without a burst.
    bodyShown_ = !Body || Body->activeSelf();
    showRemains(!bodyShown_);
    handlers_.add<&HarvestEndEffect::UpdateFunction>(DelegateScript::updatefunction);
}

void HarvestEndEffect::UpdateFunction() {
    const bool shown = !Body || Body->activeSelf();
    if (shown == bodyShown_) return;
    bodyShown_ = shown;
    if (!shown && Burst) {
        Burst->setActive(false);  // a burst still showing starts again
        Burst->setActive(true);
    }
    showRemains(!shown);
}

void HarvestEndEffect::showRemains(bool show) {
    if (Remains && Remains->activeSelf() != show) Remains->setActive(show);
}

}  // namespace game
