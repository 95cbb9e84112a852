#pragma once

#include <cstdint>
#include <string>

namespace engine {

class AudioClip;
class SceneObject;

// Where the sounds of audio sources go: a mixer on a sound device, or a silent recorder.
// A play returns a voice that later calls name; a voice that has ended is simply not playing.
class AudioBackend {
public:
    using Voice = std::uint64_t;
    static constexpr Voice kNoVoice = 0;

    struct Play {
        float volume = 1.0f;  // 0..1
        bool loop = false;
        bool mute = false;     // a muted voice plays on, inaudibly
        // The source's scene object, whose path records and messages name; its path is built only
        // when one is written, so a play on a device allocates nothing.
        const SceneObject* source = nullptr;
    };

    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual Voice play(const AudioClip& clip, const Play& play) = 0;
    virtual void stop(Voice voice) = 0;
    virtual bool isPlaying(Voice voice) const = 0;
    virtual void setVolume(Voice voice, float volume, bool mute) = 0;
    // Every voice holds where it is while paused (the app in the background) and goes on after.
    virtual void setPaused(bool paused) = 0;
    // Silences the whole output, whatever each voice's own volume and mute (the player's setting).
    virtual void setMasterMute(bool mute) = 0;
};

}  // namespace engine
