#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_play_log.h"
#include "engine/core/clock.h"

#include <cstddef>
#include <vector>

namespace engine {

// Plays nothing and records every play, for headless runs and tests. Muted plays are
// recorded too (with mute set), as a muted source still plays, just inaudibly; so are plays
// under the master mute (see masterMute()). A voice counts
// as playing until its clip's length has passed in unscaled time, or forever when looping.
class SilentAudioBackend : public AudioBackend {
public:
    // Oldest records are dropped beyond this, so a long headless run stays small.
    static constexpr std::size_t kMaxRecords = 1024;

    explicit SilentAudioBackend(const Clock& clock) : clock_(clock) { running_.reserve(64); }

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

    const AudioPlayLog& plays() const { return plays_; }
    std::size_t totalPlays() const { return totalPlays_; }
    void clearPlays() { plays_.clear(); }

private:
    struct Running {
        Voice voice;
        double endsAt;  // unscaled time; infinite when looping
    };
    std::vector<Running>::iterator find(Voice voice);

    const Clock& clock_;
    AudioPlayLog plays_{kMaxRecords};
    // Few voices sound at once; a vector keeps its room between plays, a node map would not.
    std::vector<Running> running_;
    std::size_t totalPlays_ = 0;
    bool paused_ = false;
    bool masterMute_ = false;
    double pausedAt_ = 0.0;
    Voice nextVoice_ = 1;
};

}  // namespace engine
