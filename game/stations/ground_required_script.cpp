/*
 * Shows one requirement's icon and remaining amount, and makes the number swell and settle on each
 * update: ValueSet starts the growth, and a named routine starts the shrink once the growth is
 * over.
 */
#include "game/stations/ground_required_script.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/text_label.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"

namespace game {

void GroundRequiredScript::describe(engine::FieldList<GroundRequiredScript>& f) {
    f.field("AmountText", &GroundRequiredScript::AmountText);
    f.field("Icon", &GroundRequiredScript::Icon);
    f.field("DefaultScaleValue", &GroundRequiredScript::DefaultScaleValue);
    f.field("ScaleUpValue", &GroundRequiredScript::ScaleUpValue);
    f.field("ScaleUpDuration", &GroundRequiredScript::ScaleUpDuration);
}

void GroundRequiredScript::ValueSet(const std::string& icon, int, int AmountLeft) {
    if (Icon) Icon->picture = icon;
    if (!AmountText) return;
    AmountText->text = ResourcesCurrencyScript::CurrencyConvert(static_cast<float>(AmountLeft));
    engine::TweenService::of(scene()).scale(AmountText->object(), ScaleUpValue,
                                            engine::TweenSpec{.duration = ScaleUpDuration});
    // Restarting the routine puts the shrink off: with the default duration of 0.15, updates 0.1
    // seconds apart keep the text large until 0.15 seconds after the last one.
    if (object().activeInHierarchy()) {
        stopRoutine("ScaleDurationTimeDelay");
        startRoutine("ScaleDurationTimeDelay", ScaleDurationTimeDelay());
    }
}

engine::Routine GroundRequiredScript::ScaleDurationTimeDelay() {
    // Waits out the growth so the two tweens do not overlap; at the defaults one pulse takes 0.3
    // seconds.
    co_await engine::waitSeconds(ScaleUpDuration);
    if (AmountText)
        engine::TweenService::of(scene()).scale(AmountText->object(), DefaultScaleValue,
                                                engine::TweenSpec{.duration = ScaleUpDuration});
}

}  // namespace game
