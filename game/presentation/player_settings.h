#pragma once

#include "engine/core/process_service.h"

namespace engine {
class Runtime;
}

namespace game {

// The player's own switches that a phone game has: sound and vibration. Kept in the key-value
// store under keys of their own (no game component reads them), applied at once and again at the
// next launch. Sound goes off through the audio layer (the sources keep their own mute), vibration
// through the device layer. On a desktop keyboard M switches sound and V vibration.
class PlayerSettings : public engine::ProcessService {
public:
    Phase framePhase() const override { return Phase::MakeInput; }
    static constexpr const char* kSoundKey = "Settings.Sound";
    static constexpr const char* kVibrationKey = "Settings.Vibration";

    // Reads the stored switches (both on when never stored) and applies them.
    explicit PlayerSettings(engine::Runtime& runtime);
    ~PlayerSettings() override;

    bool sound() const { return sound_; }
    bool vibration() const { return vibration_; }
    // Each change is applied and saved at once.
    void setSound(bool on);
    void setVibration(bool on);

    void beginFrame() override;

private:
    void apply() const;
    void store(const char* key, bool on) const;

    engine::Runtime& runtime_;
    bool sound_ = true;
    bool vibration_ = true;
    int soundPresses_ = 0, vibrationPresses_ = 0;  // of the keys, as last seen
};

}  // namespace game
