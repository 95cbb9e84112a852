#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/sound_starts.h"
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

    // Starts a voice on the backend, and notes the start when starts are kept.
    AudioBackend::Voice start(const AudioClip& clip, const AudioBackend::Play& play);
    // From now on every start is kept (for a state dump); none are kept unless asked.
    void keepStarts() { keepStarts_ = true; }
    // The starts kept, or null when they are not kept.
    const SoundStarts* starts() const { return keepStarts_ ? &starts_ : nullptr; }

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
    const Clock& clock_;
    std::unique_ptr<AudioBackend> backend_;
    SilentAudioBackend* silent_ = nullptr;
    bool muted_ = false;
    bool keepStarts_ = false;
    SoundStarts starts_;
};

}  // namespace engine
