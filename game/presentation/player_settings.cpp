/*
 * Holds the sound and vibration switches, loads them at construction and pushes every change to
 * the devices and the store. Setters and key presses take the same path: change the flag, apply
 * both switches, save the one changed. Services that are not found are skipped, so the flags work
 * without them.
 */
#include "game/presentation/player_settings.h"

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/vibration.h"
#include "engine/store/key_value_store.h"

namespace game {

PlayerSettings::PlayerSettings(engine::Runtime& runtime) : runtime_(runtime) {
    if (const auto* store = runtime_.services().find<engine::KeyValueStore>()) {
        sound_ = store->getInt(kSoundKey, 1) != 0;
        vibration_ = store->getInt(kVibrationKey, 1) != 0;
    }
    if (const auto* input = runtime_.services().find<engine::Input>()) {
        // Starts from the current counts, so presses made before this object existed do not flip a
        // switch.
        soundPresses_ = input->keyPresses(SDL_SCANCODE_M);
        vibrationPresses_ = input->keyPresses(SDL_SCANCODE_V);
    }
    apply();
}

// The vibration switch is static and outlives this object, so it is put back on.
PlayerSettings::~PlayerSettings() { engine::Vibration::setEnabled(true); }

void PlayerSettings::setSound(bool on) {
    sound_ = on;
    apply();
    store(kSoundKey, on);
}

void PlayerSettings::setVibration(bool on) {
    vibration_ = on;
    apply();
    store(kVibrationKey, on);
}

void PlayerSettings::apply() const {
    if (auto* audio = runtime_.services().find<engine::Audio>()) audio->setMuted(!sound_);
    engine::Vibration::setEnabled(vibration_);
}

void PlayerSettings::store(const char* key, bool on) const {
    if (auto* store = runtime_.services().find<engine::KeyValueStore>()) {
        store->setInt(key, on ? 1 : 0);
        store->save();
    }
}

void PlayerSettings::beginFrame() {
    const engine::Input* input = runtime_.services().find<engine::Input>();
    if (!input) return;
    // Each press once, however long it is held and however short the tap.
    for (int n = input->keyPresses(SDL_SCANCODE_M); soundPresses_ < n; ++soundPresses_) setSound(!sound_);
    // Two taps since the last frame flip the switch twice and leave it as it was.
    for (int n = input->keyPresses(SDL_SCANCODE_V); vibrationPresses_ < n; ++vibrationPresses_) setVibration(!vibration_);
}

}  // namespace game
