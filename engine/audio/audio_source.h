#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <string>
#include <string_view>

namespace engine {

class AudioClip;

// Plays one clip at a time through the process's Audio service. A new play() restarts the
// source and cuts what it was playing. Loop takes effect at the next play; volume and mute
// also change a sound that is playing. A muted source still plays (isPlaying() is true), inaudibly.
// Playing needs the source enabled on an active object; disabling it stops the sound.
class AudioSource : public Component {
public:
    static void describe(FieldList<AudioSource>& f) {
        f.field("clip", &AudioSource::clip_);
        f.field("loop", &AudioSource::loop_);
        f.field("volume", &AudioSource::volume_);
        f.field("mute", &AudioSource::mute_);
        f.field("playWhenEnabled", &AudioSource::playWhenEnabled_);
    }

    // One per sound that may overlap.
    bool mayRepeat() const override { return true; }

    // The clip: a clip of the project's library by name, or any clip by pointer (kept, not owned).
    const AudioClip* clip() const;
    const std::string& clipName() const { return clip_; }
    void setClip(std::string_view name);
    void setClip(const AudioClip* clip);

    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const;
    void setVolume(float volume);  // clamped to 0..1
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool playWhenEnabled() const { return playWhenEnabled_; }
    void setPlayWhenEnabled(bool play) { playWhenEnabled_ = play; }

    // Does nothing without a clip, an Audio service, or while the source is not active and enabled.
    void play();
    void stop();
    bool isPlaying() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    AudioBackend* backend() const;

    std::string clip_;
    const AudioClip* clipRef_ = nullptr;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playWhenEnabled_ = false;
    AudioBackend::Voice voice_ = AudioBackend::kNoVoice;
};

}  // namespace engine
