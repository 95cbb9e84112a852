/*
 * Imitates playback with the clock alone. play() writes a record stamped with scaled time and adds
 * a voice with an end in unscaled time; isPlaying() compares that end with the clock. No step runs
 * per frame: ended voices linger in running_ until a later play() or stop() removes them.
 */
#include "engine/audio/silent_audio_backend.h"

#include "engine/core/scene_object.h"

#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <limits>

namespace engine {

std::vector<SilentAudioBackend::Running>::iterator SilentAudioBackend::find(Voice voice) {
    return std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.voice == voice; });
}

AudioBackend::Voice SilentAudioBackend::play(const AudioClip& clip, const Play& play) {
    // The slot may still hold an old record, so each field is overwritten, and the source is
    // cleared when there is none.
    AudioPlayRecord& r = plays_.push();
    r.clip.assign(clip.name());
    r.volume = play.volume;
    r.loop = play.loop;
    r.mute = play.mute;
    if (play.source)
        play.source->writePath(r.source);
    else
        r.source.clear();
    r.time = clock_.time;
    ++totalPlays_;

    // Forget voices that have ended so the table stays as small as what is sounding.
    std::erase_if(running_, [&](const Running& v) { return v.endsAt <= clock_.unscaledTime; });

    const Voice voice = nextVoice_++;
    const double endsAt =
        play.loop ? std::numeric_limits<double>::infinity() : clock_.unscaledTime + clip.seconds();
    running_.push_back({voice, endsAt});
    return voice;
}

void SilentAudioBackend::stop(Voice voice) {
    if (auto it = find(voice); it != running_.end()) running_.erase(it);
}

bool SilentAudioBackend::isPlaying(Voice voice) const {
    auto it = std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.voice == voice; });
    // While paused the clock is read as it stood at the pause.
    return it != running_.end() && (paused_ ? pausedAt_ : clock_.unscaledTime) < it->endsAt;
}

void SilentAudioBackend::setPaused(bool paused) {
    // A repeated pause must not move pausedAt_, or the time already spent paused would be lost.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        pausedAt_ = clock_.unscaledTime;
        return;
    }
    // A voice due to end at 10, paused at 8 and resumed at 20, now ends at 22 and keeps its 2
    // seconds. A looping voice's infinite end is unchanged by the addition.
    const double away = clock_.unscaledTime - pausedAt_;
    for (auto& running : running_) running.endsAt += away;
}

// A change of volume has no effect here; the record keeps the values given at play time.
void SilentAudioBackend::setVolume(Voice /*voice*/, float /*volume*/, bool /*mute*/) {}

}  // namespace engine
