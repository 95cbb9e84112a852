/*
 * Measures the game's sounds as sample data instead of listening to them. The shared library is
 * first compared with the promised names; then each clip is found by its recipe's name, reduced to
 * a handful of figures by measure(), and held against limits and the recipe's own peak and length.
 * Looping and one-shot clips part ways at the end, as they click for different reasons.
 */
#include "game/presentation/game_sounds.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_library.h"
#include "helpers/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;
using engine::ClipLibrary;

// The clips the game is promised, with the longest each may be.
const std::map<std::string, double> kPromised = {
    {"hit_wood", 1.0},   {"hit_stone", 1.0},    {"hit_metal", 1.0},  {"hit_flesh", 1.0},   {"collect", 1.0},
    {"spend", 1.0},      {"build", 1.0},        {"step_grass", 1.0}, {"step_grass_2", 1.0}, {"step_sand", 1.0},
    {"step_sand_2", 1.0}, {"step_stone", 1.0},  {"step_stone_2", 1.0}, {"eat", 1.0},       {"drink", 1.0},
    {"upgrade", 1.0},    {"win", 2.5},          {"fail", 2.5},       {"step_wood", 1.0},   {"step_wood_2", 1.0},
    {"wall_crumble", 1.0}, {"refuse", 1.0},   {"world_complete", 2.5}, {"music", 20.0},
    {"low_health", 1.0}, {"back", 1.0},
    {"ambience_meadow", 15.0}, {"ambience_orchard", 15.0}, {"ambience_highlands", 15.0},
};

// Levels are fractions of full scale, while the two steps stay in raw 16-bit units, since they are
// compared just with each other.
struct Measure {
    double peak = 0;  // fractions of full scale
    double rms = 0;
    double mean = 0;
    double lastAudible = 0;  // seconds: last sample above 1% of the peak
    double onset = 0;        // the first sample
    double tail = 0;         // loudest of the last millisecond
    int steepest = 0;        // largest step between neighbouring samples
    int seam = 0;            // the step from the last sample round to the first
};

// Needs a clip with samples and at least a millisecond long: the averages divide by the sample
// count, front() and back() need an element, and the tail's start is an unsigned subtraction.
Measure measure(const AudioClip& clip) {
    const auto& s = clip.samples();
    Measure m;
    double sum = 0, sq = 0;
    for (std::int16_t v : s) {
        // The sample is widened to int before abs, so -32768 does not overflow and comes out as
        // exactly 1.0.
        m.peak = std::max(m.peak, std::abs(v) / 32768.0);
        sum += v / 32768.0;
        sq += (v / 32768.0) * (v / 32768.0);
    }
    m.mean = sum / static_cast<double>(s.size());
    m.rms = std::sqrt(sq / static_cast<double>(s.size()));
    // Walks back from the last sample; testing before decrementing lets the unsigned index reach 0
    // without wrapping. In a silent clip nothing exceeds a peak of 0, so lastAudible stays 0.
    for (std::size_t i = s.size(); i-- > 0;)
        if (std::abs(s[i]) / 32768.0 > 0.01 * m.peak) {
            m.lastAudible = static_cast<double>(i) / clip.sampleRate();
            break;
        }
    m.onset = std::abs(s.front()) / 32768.0;
    // At 44100 Hz this is 44.1 cut down to 44 samples.
    const std::size_t tailStart = s.size() - static_cast<std::size_t>(0.001 * clip.sampleRate());
    for (std::size_t i = tailStart; i < s.size(); ++i) m.tail = std::max(m.tail, std::abs(s[i]) / 32768.0);
    for (std::size_t i = 1; i < s.size(); ++i) m.steepest = std::max(m.steepest, std::abs(s[i] - s[i - 1]));
    m.seam = std::abs(s.front() - s.back());
    return m;
}

TEST(GameSounds, TheSharedLibraryHoldsExactlyThePromisedClips) {
    // The library's names are sorted because the map yields the promised ones in key order; the
    // comparison is then about content, not registration order.
    auto names = ClipLibrary::shared().names();
    std::sort(names.begin(), names.end());
    std::vector<std::string> promised;
    for (const auto& [name, max] : kPromised) promised.push_back(name);
    EXPECT_EQ(names, promised);
    // Registering again takes no name twice.
    acre_test::LogCapture log;
    EXPECT_FALSE(game::registerGameSounds(ClipLibrary::shared()));
    EXPECT_EQ(ClipLibrary::shared().names().size(), promised.size());
}

TEST(GameSounds, EveryClipIsAudibleUnclippedCleanAndAsLongAsItsRecipe) {
    for (const auto& sound : game::gameSounds()) {
        SCOPED_TRACE(sound.name);
        const AudioClip* clip = ClipLibrary::shared().find(sound.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), sound.name);
        EXPECT_EQ(clip->sampleRate(), 44100);
        // Rounded to the nearest sample: a recipe of 0.25 s must give 11025.
        EXPECT_EQ(clip->samples().size(), static_cast<std::size_t>(std::lround(sound.seconds * 44100)));
        // Stops here for a recipe with no promised limit, as at() below would throw.
        ASSERT_TRUE(kPromised.count(sound.name));
        EXPECT_LT(clip->seconds(), kPromised.at(sound.name));

        const Measure m = measure(*clip);
        EXPECT_GT(m.rms, 0.02) << "too quiet to hear";
        EXPECT_LT(m.peak, 0.95) << "at or near clipping";
        EXPECT_NEAR(m.peak, sound.peak, 0.01) << "not normalised to its peak";
        EXPECT_LT(std::abs(m.mean), 0.005) << "DC offset thumps";
        if (sound.loops) {
            // A loop need not begin or end near silence. It is enough that the jump from its last
            // sample to its first is no larger than a step already found within the sound.
            EXPECT_LE(m.seam, m.steepest) << "clicks once a turn where the loop joins";
        } else {
            EXPECT_LT(m.onset, 0.02) << "clicks as it starts";
            EXPECT_LT(m.tail, 0.01) << "is cut off rather than fading out";
        }
        // The last sample above 1% of the peak must come after 40% of the length: beyond 0.2 s in
        // a 0.5 s clip.
        EXPECT_GT(m.lastAudible, 0.4 * clip->seconds()) << "mostly silence: the clip is longer than its sound";
    }
}

TEST(GameSounds, VariantsAreSeparateSoundsNotCopies) {
    for (const char* base : {"step_grass", "step_sand", "step_stone", "step_wood"}) {
        const AudioClip* a = ClipLibrary::shared().find(base);
        const AudioClip* b = ClipLibrary::shared().find(std::string(base) + "_2");
        ASSERT_TRUE(a && b) << base;
        // Compares the full sample data, so the same recipe registered under two names would be
        // caught.
        EXPECT_NE(a->samples(), b->samples()) << base;
    }
}

}  // namespace
