#include "game/presentation/health_readout.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/text_label.h"
#include "game/core/delegate_script.h"
#include "game/player/character_health_script.h"
#include "game/player/character_movement_script.h"
#include "game/player/my_vibration.h"
#include "game/presentation/notice_bubble.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

void HealthReadout::describe(engine::FieldList<HealthReadout>& f) {
    f.field("health", &HealthReadout::health);
    f.field("movement", &HealthReadout::movement);
    f.field("Fill", &HealthReadout::Fill);
    f.field("Amount", &HealthReadout::Amount);
    f.field("WarningSound", &HealthReadout::WarningSound);
    f.field("notice", &HealthReadout::notice);
    f.field("WarningText", &HealthReadout::WarningText);
    f.field("LowHealth", &HealthReadout::LowHealth);
    f.field("LowPace", &HealthReadout::LowPace);
    f.field("Rearm", &HealthReadout::Rearm);
    f.field("TiredBelow", &HealthReadout::TiredBelow);
    f.field("VibrateMilliseconds", &HealthReadout::VibrateMilliseconds);
    f.field("PulseScale", &HealthReadout::PulseScale);
    f.field("PulsesPerSecond", &HealthReadout::PulsesPerSecond);
    f.field("StrongColor", &HealthReadout::StrongColor);
    f.field("TiredColor", &HealthReadout::TiredColor);
    f.field("WeakColor", &HealthReadout::WeakColor);
}

void HealthReadout::onEnable() {
    handlers_.add<&HealthReadout::UpdateFunction>(DelegateScript::updatefunction);
    UpdateFunction();
}

void HealthReadout::UpdateFunction() {
    if (!health || health->CharacterHealth <= 0.0f) return;
    const float share = std::clamp(health->tempcharacterhealth / health->CharacterHealth, 0.0f, 1.0f);
    // The walk slows twice as fast as health falls, so it can be near its slowest with health
    // to spare: that is hunger too.
    const float pace = movement && movement->speed > 0.0f ? std::clamp(movement->tempspeed / movement->speed, 0.0f, 1.0f) : 1.0f;
    const bool dead = movement && movement->CharacterDieCheck;

    const bool wasLow = low_;
    low_ = !dead && (share <= LowHealth || pace <= LowPace);
    if (low_ && !wasLow && armed_) warn();
    if (share > Rearm && pace > Rearm) armed_ = true;

    if (Fill) {
        Fill->fillAmount = share;
        Fill->color = low_ || share <= LowHealth ? WeakColor : share <= TiredBelow ? TiredColor : StrongColor;
    }
    const int shown = static_cast<int>(std::ceil(health->tempcharacterhealth));
    if (Amount && shown != shown_) {
        shown_ = shown;
        Amount->text = std::to_string(shown);
    }
    float scale = 1.0f;
    if (low_) {
        const double turn = runtime().clock.time * static_cast<double>(PulsesPerSecond);
        scale += PulseScale * 0.5f * (1.0f - std::cos(static_cast<float>(turn - std::floor(turn)) * glm::two_pi<float>()));
    }
    object().localScale = glm::vec3(scale, scale, 1.0f);
}

void HealthReadout::warn() {
    armed_ = false;
    if (WarningSound) WarningSound->play();
    My_Vibration::Vibrate_It(VibrateMilliseconds);
    if (notice) notice->Say(WarningText);
}

}  // namespace game
