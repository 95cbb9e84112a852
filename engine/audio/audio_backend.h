#pragma once

#include <cstdint>
#include <string>

namespace engine {

class AudioClip;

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
        std::string source;    // path of the source's scene object, for records and messages
    };

    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual Voice play(const AudioClip& clip, const Play& play) = 0;
    virtual void stop(Voice voice) = 0;
    virtual bool isPlaying(Voice voice) const = 0;
    virtual void setVolume(Voice voice, float volume, bool mute) = 0;
};

}  // namespace engine
