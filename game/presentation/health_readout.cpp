/*
 * Turns the player's health and walking pace into two shares from 0 to 1, draws them and decides
 * when to warn. Each frame event settles the low state, fires at most one cue, re-arms the cues
 * and draws last, so the pulse follows this frame's state. The low state and the two armed flags
 * carry over between frames and keep a lasting hunger from repeating its cues.
 */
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
    f.field("PaceFill", &HealthReadout::PaceFill);
    f.field("Amount", &HealthReadout::Amount);
    f.field("WarningSound", &HealthReadout::WarningSound);
    f.field("notice", &HealthReadout::notice);
    f.field("WarningText", &HealthReadout::WarningText);
    f.field("SlowText", &HealthReadout::SlowText);
    f.field("LowHealth", &HealthReadout::LowHealth);
    f.field("LowPace", &HealthReadout::LowPace);
    f.field("Rearm", &HealthReadout::Rearm);
    f.field("SlowPace", &HealthReadout::SlowPace);
    f.field("SlowRearm", &HealthReadout::SlowRearm);
    f.field("TiredBelow", &HealthReadout::TiredBelow);
    f.field("VibrateMilliseconds", &HealthReadout::VibrateMilliseconds);
    f.field("PulseScale", &HealthReadout::PulseScale);
    f.field("PulsesPerSecond", &HealthReadout::PulsesPerSecond);
    f.field("StrongColor", &HealthReadout::StrongColor);
    f.field("TiredColor", &HealthReadout::TiredColor);
    f.field("WeakColor", &HealthReadout::WeakColor);
}

// Shows the numbers at once but judges nothing yet: before the first frame the walking pace is
// not set up (a world's start would read as a crawl and warn of hunger at 80 health).
void HealthReadout::onEnable() {
    handlers_.add<&HealthReadout::UpdateFunction>(DelegateScript::updatefunction);
    if (health && health->CharacterHealth > 0.0f)
        show(std::clamp(health->tempcharacterhealth / health->CharacterHealth, 0.0f, 1.0f), 1.0f);
}

void HealthReadout::UpdateFunction() {
    if (!health || health->CharacterHealth <= 0.0f) return;
    const float share = std::clamp(health->tempcharacterhealth / health->CharacterHealth, 0.0f, 1.0f);
    // The walk slows twice as fast as health falls, so it can be near its slowest with health
    // to spare: that is hunger too.
    const float pace = movement && movement->speed > 0.0f ? std::clamp(movement->tempspeed / movement->speed, 0.0f, 1.0f) : 1.0f;
    // A dead character counts as not low, so neither cue fires and the pulse stops, while the bars
    // still follow the numbers.
    const bool dead = movement && movement->CharacterDieCheck;

    const bool wasLow = low_;
    low_ = !dead && (share <= LowHealth || pace <= LowPace);
    // Only the step into low warns, and only while armed. With the defaults, pace 0.5 at share
    // 0.75 gets the milder notice; pace 0.25 is already low and skips it.
    if (low_ && !wasLow && armed_) warn();
    else if (!dead && !low_ && pace <= SlowPace && slowArmed_) {
        slowArmed_ = false;
        if (notice) notice->Say(SlowText);
    }
    // Health moving 0.29, 0.32, 0.29 pulses twice but warns once, since by default both shares
    // must pass 0.45 to arm the warning again.
    if (share > Rearm && pace > Rearm) armed_ = true;
    if (pace > SlowRearm) slowArmed_ = true;
    show(share, pace);
}

// Reads health unchecked, so callers must have tested it.
void HealthReadout::show(float share, float pace) {
    // Limits are inclusive and the low one is tested first: by default a health share of 0.3 is
    // weak, 0.6 tired, 0.61 strong.
    const auto band = [&](float s, float low) { return s <= low ? WeakColor : s <= TiredBelow ? TiredColor : StrongColor; };
    if (Fill) {
        Fill->fillAmount = share;
        Fill->color = band(share, LowHealth);
    }
    if (PaceFill) {
        PaceFill->fillAmount = pace;
        PaceFill->color = band(pace, LowPace);
    }
    // Rounded up, so 0.2 health left reads 1 and not 0.
    const int shown = static_cast<int>(std::ceil(health->tempcharacterhealth));
    if (Amount && shown != shown_) {
        shown_ = shown;
        Amount->text = std::to_string(shown);
    }
    float scale = 1.0f;
    if (low_) {
        // Only the fraction of a turn enters the cosine, cut off in double so that a long-running
        // clock costs no precision. By default the scale is 1 at fraction 0 and 1.12 at 0.5.
        const double turn = runtime().clock.time * static_cast<double>(PulsesPerSecond);
        scale += PulseScale * 0.5f * (1.0f - std::cos(static_cast<float>(turn - std::floor(turn)) * glm::two_pi<float>()));
    }
    object().localScale = glm::vec3(scale, scale, 1.0f);
}

void HealthReadout::warn() {
    armed_ = false;
    slowArmed_ = false;  // the louder warning says it already
    if (WarningSound) WarningSound->play();
    My_Vibration::Vibrate_It(VibrateMilliseconds);
    if (notice) notice->Say(WarningText);
}

}  // namespace game
