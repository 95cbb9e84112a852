/*
 * Picks one backend at construction and passes voices and muting to it. Both constructors end with
 * a backend in place, so later calls use it without a null check.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"

#include <utility>

namespace engine {

Audio::Audio(const Clock& clock, Output wanted) : clock_(clock) {
    if (wanted == Output::Mixer) {
        std::string error;
        backend_ = MixerAudioBackend::open(error);
        if (!backend_) log::warning("no sound device (" + error + "); playing silently");
    }
    if (!backend_) {
        auto silent = std::make_unique<SilentAudioBackend>(clock);
        // A second, non-owning pointer, taken before ownership moves to backend_.
        silent_ = silent.get();
        backend_ = std::move(silent);
    }
}

Audio::Audio(const Clock& clock, std::unique_ptr<AudioBackend> backend) : clock_(clock), backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>(clock);
    // Lets silent() also find a silent backend that the caller supplied.
    silent_ = dynamic_cast<SilentAudioBackend*>(backend_.get());
}

Audio::~Audio() = default;

AudioBackend::Voice Audio::start(const AudioClip& clip, const AudioBackend::Play& play) {
    // Noted before the backend plays, so the record does not depend on the voice it returns.
    if (keepStarts_) starts_.add(clip.name(), clock_.time);
    return backend_->play(clip, play);
}

void Audio::setMuted(bool muted) {
    muted_ = muted;
    backend_->setMasterMute(muted);
}

}  // namespace engine
