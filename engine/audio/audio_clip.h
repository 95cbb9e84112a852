#pragma once

#include "engine/core/data_asset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A short sound held in memory: mono 16-bit PCM. A data asset so that game fields can
// point at clips like at any other shared read-only record; its asset name is the clip name.
class AudioClip : public DataAsset {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate = kSampleRate);

    const std::string& name() const { return assetName; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    double seconds() const;

private:
    std::vector<std::int16_t> samples_;
    int sampleRate_ = kSampleRate;
};

}  // namespace engine
