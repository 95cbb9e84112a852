/*
 * Holds mono samples, so a clip's length is samples over rate: 22050 samples at 44100 last 0.5
 * seconds.
 */
#include "engine/audio/audio_clip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : samples_(std::move(samples)), sampleRate_(sampleRate) {
    assetName = std::move(name);
}

double AudioClip::seconds() const {
    return sampleRate_ > 0 ? static_cast<double>(samples_.size()) / sampleRate_ : 0.0;
}

}  // namespace engine
