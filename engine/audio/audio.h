#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/core/clock.h"
#include "engine/core/process_service.h"

#include <memory>

namespace engine {

class SilentAudioBackend;

// The process's sound output, used by audio sources. Either a mixer on the sound device or a
// silent backend that records what was played.
class Audio : public ProcessService {
public:
    enum class Output { Silent, Mixer };

    // Mixer falls back to silent, with one logged warning, when no sound device opens.
    Audio(const Clock& clock, Output wanted);
    Audio(const Clock& clock, std::unique_ptr<AudioBackend> backend);
    ~Audio() override;

    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }
    // The record of plays when the output is silent, else null.
    SilentAudioBackend* silent() const { return silent_; }

    // The player's sound switch: silences the output, leaving every source's own settings be.
    void setMuted(bool muted);
    bool muted() const { return muted_; }
    // Sound holds while the app is in the background.
    void appPaused(bool paused) override { backend_->setPaused(paused); }

private:
    std::unique_ptr<AudioBackend> backend_;
    SilentAudioBackend* silent_ = nullptr;
    bool muted_ = false;
};

}  // namespace engine
