#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seeded uniform numbers; the same seed gives the same game.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }

    // Uniform in [min, max].
    float range(float min, float max) {
        const double unit = static_cast<double>(engine_()) / static_cast<double>(std::mt19937_64::max());
        return static_cast<float>(min + (max - min) * unit);
    }
    // Uniform in [min, max); min when the range is empty.
    int range(int min, int max) {
        if (max <= min) return min;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(engine_() % span));
    }
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
