#include "engine/audio/silent_audio_backend.h"

#include "engine/core/scene_object.h"

#include "engine/audio/audio_clip.h"

#include <limits>

namespace engine {

AudioBackend::Voice SilentAudioBackend::play(const AudioClip& clip, const Play& play) {
    plays_.push_back({clip.name(), play.volume, play.loop, play.mute, play.source ? play.source->path() : std::string(),
                      clock_.time});
    if (plays_.size() > kMaxRecords) plays_.pop_front();
    ++totalPlays_;

    // Forget voices that have ended so the table stays as small as what is sounding.
    for (auto it = running_.begin(); it != running_.end();)
        it = it->second.endsAt <= clock_.unscaledTime ? running_.erase(it) : std::next(it);

    const Voice voice = nextVoice_++;
    const double endsAt =
        play.loop ? std::numeric_limits<double>::infinity() : clock_.unscaledTime + clip.seconds();
    running_[voice] = {endsAt};
    return voice;
}

void SilentAudioBackend::stop(Voice voice) { running_.erase(voice); }

bool SilentAudioBackend::isPlaying(Voice voice) const {
    auto it = running_.find(voice);
    // While paused the clock is read as it stood at the pause.
    return it != running_.end() && (paused_ ? pausedAt_ : clock_.unscaledTime) < it->second.endsAt;
}

void SilentAudioBackend::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        pausedAt_ = clock_.unscaledTime;
        return;
    }
    const double away = clock_.unscaledTime - pausedAt_;
    for (auto& [voice, running] : running_) running.endsAt += away;
}

void SilentAudioBackend::setVolume(Voice /*voice*/, float /*volume*/, bool /*mute*/) {}

}  // namespace engine
