/*
 * Fills a counter's icon and amount, then pops the amount text: it grows to ScaleUpValue and a
 * routine shrinks it back to normal size.
 */
#include "game/economy/save_resources_show_script.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween_service.h"

namespace game {

void SaveResourcesShowScript::ValueSet(const std::string& icon, const std::string& amount) {
    if (Icon) Icon->picture = icon;
    if (!AmountText) return;
    AmountText->text = amount;
    // Earlier pops are left running: the tween started last wins.
    engine::TweenService::of(scene()).scale(AmountText->object(), ScaleUpValue, {.duration = ScaleUpDuration});
    // The wait matches the growing time, so shrinking begins as growing ends; 0.15 gives 0.3
    // seconds in all.
    startRoutine("ScaleDurationTimeDelay", ScaleDurationTimeDelay());
}

engine::Routine SaveResourcesShowScript::ScaleDurationTimeDelay() {
    co_await engine::waitSeconds(ScaleUpDuration);
    if (AmountText)
        engine::TweenService::of(scene()).scale(AmountText->object(), glm::vec3(1.0f), {.duration = ScaleUpDuration});
}

}  // namespace game
