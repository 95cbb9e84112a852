/*
 * Connects the settings buttons to the player's settings and keeps their icons in step. A button
 * arrives as a message, flips the setting and redraws; the frame event redraws too, which picks up
 * changes made elsewhere, such as by key.
 */
#include "game/presentation/settings_buttons.h"

#include "engine/core/runtime.h"
#include "engine/ui/icon_image.h"
#include "game/core/delegate_script.h"
#include "game/presentation/player_settings.h"

namespace game {

namespace {

void show(engine::IconImage* icon, const char* picture) {
    // Runs every frame, so the picture is assigned only when it differs.
    if (icon && icon->picture != picture) icon->picture = picture;
}

}  // namespace

void SettingsButtons::onEnable() {
    handlers_.add<&SettingsButtons::UpdateFunction>(DelegateScript::updatefunction);
    UpdateFunction();
}

void SettingsButtons::ToggleSound() {
    if (auto* settings = runtime().services().find<PlayerSettings>()) settings->setSound(!settings->sound());
    UpdateFunction();
}

void SettingsButtons::ToggleVibration() {
    if (auto* settings = runtime().services().find<PlayerSettings>())
        settings->setVibration(!settings->vibration());
    UpdateFunction();
}

void SettingsButtons::UpdateFunction() {
    const auto* settings = runtime().services().find<PlayerSettings>();
    // Without a settings service both icons show on.
    const bool sound = !settings || settings->sound(), vibration = !settings || settings->vibration();
    show(SoundIcon, sound ? "sound_on" : "sound_off");
    show(VibrationIcon, vibration ? "vibration_on" : "vibration_off");
}

// The number sent along is ignored; false reports a message this component does not take.
bool SettingsButtons::onMessage(std::string_view message, int) {
    if (message == "ToggleSound") { ToggleSound(); return true; }
    if (message == "ToggleVibration") { ToggleVibration(); return true; }
    return false;
}

}  // namespace game
