#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

namespace engine {
class IconImage;
}  // namespace engine

namespace game {

// The HUD's two small switches, sound and vibration: button bindings "ToggleSound" and
// "ToggleVibration" flip the player's settings, and each icon shows its switch as it stands
// (also after a key on the desktop changed it).
class SettingsButtons : public engine::Component {
public:
    engine::IconImage* SoundIcon = nullptr;
    engine::IconImage* VibrationIcon = nullptr;

    static void describe(engine::FieldList<SettingsButtons>& f) {
        f.field("SoundIcon", &SettingsButtons::SoundIcon);
        f.field("VibrationIcon", &SettingsButtons::VibrationIcon);
    }

    void ToggleSound();
    void ToggleVibration();
    // Shows the switches now; runs on the frame event while enabled.
    void UpdateFunction();
    bool onMessage(std::string_view message, int value) override;

protected:
    void onEnable() override;

private:
    engine::Subscriptions handlers_{this};
};

}  // namespace game
