/*
 * Turns a source's fields into one voice on the audio backend. play() resolves the clip, stops the
 * voice it holds and keeps the new one in voice_, through which stop(), the setters and
 * isPlaying() reach that sound. The backend is looked up again on each use, so setters called
 * before the source is created only store their values.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_library.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

#include <algorithm>

namespace engine {

const AudioClip* AudioSource::clip() const {
    if (clip_.empty()) return nullptr;
    // The pointer holds only while the name still names it (content may have set the name since).
    if (clipRef_ && clipRef_->name() == clip_) return clipRef_;
    return ClipLibrary::shared().find(clip_);
}

void AudioSource::setClip(std::string_view name) {
    clip_ = std::string(name);
    clipRef_ = nullptr;
}

void AudioSource::setClip(const AudioClip* clip) {
    clipRef_ = clip;
    clip_ = clip ? clip->name() : std::string();
}

// Clamped on reading too, because describe() exposes volume_ and a loaded value does not pass
// setVolume(): 1.5 reads as 1.
float AudioSource::volume() const { return std::clamp(volume_, 0.0f, 1.0f); }

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (auto* b = backend(); b && voice_ != AudioBackend::kNoVoice) b->setVolume(voice_, volume_, mute_);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (auto* b = backend(); b && voice_ != AudioBackend::kNoVoice) b->setVolume(voice_, volume(), mute_);
}

AudioBackend* AudioSource::backend() const {
    if (!created()) return nullptr;
    auto* audio = runtime().services().find<Audio>();
    return audio ? &audio->backend() : nullptr;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    auto* audio = runtime().services().find<Audio>();
    const AudioClip* c = clip();
    // Checked before the stop below, so a play that cannot start leaves the current sound running.
    if (!audio || !c) return;
    if (voice_ != AudioBackend::kNoVoice) audio->backend().stop(voice_);
    voice_ = audio->start(*c, AudioBackend::Play{volume(), loop_, mute_, &object()});
}

void AudioSource::stop() {
    if (voice_ == AudioBackend::kNoVoice) return;
    if (auto* b = backend()) b->stop(voice_);
    // Forgotten even when no backend was found to stop it.
    voice_ = AudioBackend::kNoVoice;
}

bool AudioSource::isPlaying() const {
    if (voice_ == AudioBackend::kNoVoice) return false;
    auto* b = backend();
    return b && b->isPlaying(voice_);
}

void AudioSource::onEnable() {
    if (playWhenEnabled_) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
