#include "engine/audio/audio_play_log.h"

namespace engine {

namespace {
// Room for a clip name and an object path of usual length, so the ring's first round allocates nothing either.
constexpr std::size_t kReservedChars = 48;
}

AudioPlayLog::AudioPlayLog(std::size_t capacity) : slots_(capacity > 0 ? capacity : 1) {
    for (auto& s : slots_) {
        s.clip.reserve(kReservedChars);
        s.source.reserve(kReservedChars);
    }
}

AudioPlayRecord& AudioPlayLog::push() {
    if (size_ < slots_.size()) return slots_[(first_ + size_++) % slots_.size()];
    AudioPlayRecord& oldest = slots_[first_];
    first_ = (first_ + 1) % slots_.size();
    return oldest;
}

}  // namespace engine
