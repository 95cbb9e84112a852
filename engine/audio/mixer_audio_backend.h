#pragma once

#include "engine/audio/audio_backend.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Plays through SDL2_mixer: one mixer channel per sounding voice, clips converted once to the
// device's format. Only one may be open at a time (the mixer is process-wide).
class MixerAudioBackend : public AudioBackend {
public:
    // Opens the sound device; null with the reason in `error` when none opens.
    static std::unique_ptr<MixerAudioBackend> open(std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    const char* name() const override { return "SDL2_mixer"; }
    Voice play(const AudioClip& clip, const Play& play) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;
    void setVolume(Voice voice, float volume, bool mute) override;
    void setPaused(bool paused) override;
    void setMasterMute(bool mute) override;

    int deviceFrequency() const { return frequency_; }
    int deviceChannels() const { return channels_; }
    int mixerChannels() const { return static_cast<int>(voices_.size()); }

private:
    static constexpr int kFirstChannels = 32;
    static constexpr int kMaxChannels = 256;

    struct Converted {
        const std::int16_t* source = nullptr;  // the clip's samples when converted
        std::size_t sourceCount = 0;
        std::vector<std::uint8_t> pcm;       // device format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    MixerAudioBackend(int frequency, std::uint16_t format, int channels);
    Mix_Chunk* chunkFor(const AudioClip& clip);
    int freeChannel();
    int channelOf(Voice voice) const;

    int frequency_;
    std::uint16_t format_;
    int channels_;
    std::unordered_map<const AudioClip*, Converted> converted_;
    std::vector<Voice> voices_;  // the voice each mixer channel was last given
    std::uint64_t serial_ = 0;
};

}  // namespace engine
