#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {
class AudioSource;
class IconImage;
class TextLabel;
}  // namespace engine

namespace game {

class CharacterHealthScript;
class CharacterMovementScript;
class NoticeBubble;

// The HUD's health: the player's health as a number and a bar, and under them the walking pace
// (which hunger wears down twice as fast as health) as a bar of its own, each green, amber or red
// by how much is left, always on screen. As the pace halves it says over the character that
// eating brings it back; running low (little health, or the walk near its slowest) makes the
// readout pulse, and each fall into low sounds a warning, vibrates and says so over the character
// once; each cue is ready again when fed back above its share.
class HealthReadout : public engine::Component {
public:
    CharacterHealthScript* health = nullptr;
    CharacterMovementScript* movement = nullptr;
    engine::IconImage* Fill = nullptr;
    engine::IconImage* PaceFill = nullptr;
    engine::TextLabel* Amount = nullptr;
    engine::AudioSource* WarningSound = nullptr;
    NoticeBubble* notice = nullptr;
    std::string WarningText = "Hungry! Eat at the fire";
    std::string SlowText = "Getting slow: time to eat";
    float LowHealth = 0.3f;  // shares of full health and of the full walking bonus
    float LowPace = 0.25f;
    float Rearm = 0.45f;
    float SlowPace = 0.5f;
    float SlowRearm = 0.65f;
    float TiredBelow = 0.6f;
    int VibrateMilliseconds = 300;
    float PulseScale = 0.12f;
    float PulsesPerSecond = 1.5f;
    glm::vec4 StrongColor{0.45f, 0.85f, 0.3f, 1.0f};
    glm::vec4 TiredColor{1.0f, 0.72f, 0.2f, 1.0f};
    glm::vec4 WeakColor{0.92f, 0.26f, 0.2f, 1.0f};

    static void describe(engine::FieldList<HealthReadout>& f);

    // Shows the health of this frame; on the frame event while enabled.
    void UpdateFunction();
    bool low() const { return low_; }

protected:
    void onEnable() override;

private:
    void show(float share, float pace);
    void warn();

    bool low_ = false;
    bool armed_ = true;
    bool slowArmed_ = true;
    int shown_ = -1;

    engine::Subscriptions handlers_{this};
};

}  // namespace game
