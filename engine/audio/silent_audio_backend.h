#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/core/clock.h"

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

namespace engine {

// One play as the silent backend saw it.
struct AudioPlayRecord {
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    std::string source;  // scene object path of the playing source
    double time = 0.0;   // scaled game time of the play
};

// Plays nothing and records every play, for headless runs and tests. Muted plays are
// recorded too (with mute set), as a muted source still plays, just inaudibly; so are plays
// under the master mute (see masterMute()). A voice counts
// as playing until its clip's length has passed in unscaled time, or forever when looping.
class SilentAudioBackend : public AudioBackend {
public:
    // Oldest records are dropped beyond this, so a long headless run stays small.
    static constexpr std::size_t kMaxRecords = 10000;

    explicit SilentAudioBackend(const Clock& clock) : clock_(clock) {}

    const char* name() const override { return "silent"; }
    Voice play(const AudioClip& clip, const Play& play) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;
    void setVolume(Voice voice, float volume, bool mute) override;
    // A paused voice's end moves on by the time it spent paused.
    void setPaused(bool paused) override;
    void setMasterMute(bool mute) override { masterMute_ = mute; }
    bool paused() const { return paused_; }
    bool masterMute() const { return masterMute_; }

    const std::deque<AudioPlayRecord>& plays() const { return plays_; }
    std::size_t totalPlays() const { return totalPlays_; }
    void clearPlays() { plays_.clear(); }

private:
    struct Running {
        double endsAt;  // unscaled time; infinite when looping
    };

    const Clock& clock_;
    std::deque<AudioPlayRecord> plays_;
    std::unordered_map<Voice, Running> running_;
    std::size_t totalPlays_ = 0;
    bool paused_ = false;
    bool masterMute_ = false;
    double pausedAt_ = 0.0;
    Voice nextVoice_ = 1;
};

}  // namespace engine
