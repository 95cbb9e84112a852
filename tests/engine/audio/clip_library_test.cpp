#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/synth_sounds.h"
#include "engine/audio/wav_writer.h"
#include "helpers/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::ClipLibrary;

// The clips the game is promised, with the longest each may be.
const std::map<std::string, double> kPromised = {
    {"hit_wood", 1.0},   {"hit_stone", 1.0},    {"hit_metal", 1.0},  {"hit_flesh", 1.0},   {"collect", 1.0},
    {"spend", 1.0},      {"build", 1.0},        {"step_grass", 1.0}, {"step_grass_2", 1.0}, {"step_sand", 1.0},
    {"step_sand_2", 1.0}, {"step_stone", 1.0},  {"step_stone_2", 1.0}, {"eat", 1.0},       {"drink", 1.0},
    {"upgrade", 1.0},    {"win", 2.5},          {"fail", 2.5},
};

struct Measure {
    double peak = 0;  // fractions of full scale
    double rms = 0;
    double mean = 0;
    double lastAudible = 0;  // seconds: last sample above 1% of the peak
    double onset = 0;        // the first sample
    double tail = 0;         // loudest of the last millisecond
};

Measure measure(const AudioClip& clip) {
    const auto& s = clip.samples();
    Measure m;
    double sum = 0, sq = 0;
    for (std::int16_t v : s) {
        m.peak = std::max(m.peak, std::abs(v) / 32768.0);
        sum += v / 32768.0;
        sq += (v / 32768.0) * (v / 32768.0);
    }
    m.mean = sum / static_cast<double>(s.size());
    m.rms = std::sqrt(sq / static_cast<double>(s.size()));
    for (std::size_t i = s.size(); i-- > 0;)
        if (std::abs(s[i]) / 32768.0 > 0.01 * m.peak) {
            m.lastAudible = static_cast<double>(i) / clip.sampleRate();
            break;
        }
    m.onset = std::abs(s.front()) / 32768.0;
    const std::size_t tailStart = s.size() - static_cast<std::size_t>(0.001 * clip.sampleRate());
    for (std::size_t i = tailStart; i < s.size(); ++i) m.tail = std::max(m.tail, std::abs(s[i]) / 32768.0);
    return m;
}

TEST(ClipLibrary, NamesExactlyThePromisedClips) {
    const auto names = ClipLibrary::shared().names();
    std::vector<std::string> promised;
    for (const auto& [name, max] : kPromised) promised.push_back(name);
    auto sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, promised);
    EXPECT_EQ(ClipLibrary::shared().find("hit_glass"), nullptr);
    EXPECT_FALSE(ClipLibrary::shared().has("hit_glass"));
}

TEST(ClipLibrary, EveryClipIsAudibleUnclippedCleanAndAsLongAsItsRecipe) {
    for (const auto& sound : engine::synthSounds()) {
        SCOPED_TRACE(sound.name);
        const AudioClip* clip = ClipLibrary::shared().find(sound.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), sound.name);
        EXPECT_EQ(clip->sampleRate(), 44100);
        EXPECT_EQ(clip->samples().size(), static_cast<std::size_t>(std::lround(sound.seconds * 44100)));
        ASSERT_TRUE(kPromised.count(sound.name));
        EXPECT_LT(clip->seconds(), kPromised.at(sound.name));

        const Measure m = measure(*clip);
        EXPECT_GT(m.rms, 0.02) << "too quiet to hear";
        EXPECT_LT(m.peak, 0.95) << "at or near clipping";
        EXPECT_NEAR(m.peak, sound.peak, 0.01) << "not normalised to its peak";
        EXPECT_LT(std::abs(m.mean), 0.005) << "DC offset thumps";
        EXPECT_LT(m.onset, 0.02) << "clicks as it starts";
        EXPECT_LT(m.tail, 0.01) << "is cut off rather than fading out";
        EXPECT_GT(m.lastAudible, 0.4 * clip->seconds()) << "mostly silence: the clip is longer than its sound";
    }
}

TEST(ClipLibrary, BuildsEachClipOnceAndVariantsDiffer) {
    AudioClip* first = ClipLibrary::shared().find("hit_wood");
    EXPECT_EQ(ClipLibrary::shared().find("hit_wood"), first);
    // Variants are separate sounds, not copies.
    EXPECT_NE(ClipLibrary::shared().find("step_grass")->samples(), ClipLibrary::shared().find("step_grass_2")->samples());
}

std::vector<char> readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t le32(const std::vector<char>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

class WavFile : public ::testing::Test {
protected:
    acre_test::TempFolder temp;
    const fs::path& dir = temp.path();
};

TEST_F(WavFile, HoldsTheClipsSamplesBehindAPlainPcmHeader) {
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32767, 258, -300};
    const AudioClip clip("probe", samples, 22050);
    ASSERT_TRUE(engine::writeWav(clip, dir / "probe.wav"));
    const auto b = readAll(dir / "probe.wav");
    ASSERT_EQ(b.size(), 44 + samples.size() * 2);
    EXPECT_EQ(std::string(b.data(), 4), "RIFF");
    EXPECT_EQ(le32(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(b, 20) & 0xffff, 1u);   // PCM
    EXPECT_EQ(le32(b, 20) >> 16, 1u);      // mono
    EXPECT_EQ(le32(b, 24), 22050u);
    EXPECT_EQ(le32(b, 28), 44100u);        // bytes a second
    EXPECT_EQ(le32(b, 32) >> 16, 16u);     // bits
    EXPECT_EQ(std::string(b.data() + 36, 4), "data");
    EXPECT_EQ(le32(b, 40), samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto lo = static_cast<unsigned char>(b[44 + 2 * i]), hi = static_cast<unsigned char>(b[45 + 2 * i]);
        EXPECT_EQ(static_cast<std::int16_t>(lo | (hi << 8)), samples[i]) << i;
    }
    EXPECT_FALSE(engine::writeWav(clip, dir / "missing-folder" / "x.wav"));
}

// An outside tool reads the file as we mean it: length and loudness agree with ours.
TEST_F(WavFile, SoxMeasuresTheSameLengthAndPeak) {
    if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed (apt install sox)";
    const AudioClip* clip = ClipLibrary::shared().find("hit_metal");
    ASSERT_TRUE(engine::writeWav(*clip, dir / "hit_metal.wav"));
    const std::string cmd = "sox '" + (dir / "hit_metal.wav").string() + "' -n stat 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 256> line{};
    while (fgets(line.data(), line.size(), p)) out += line.data();
    pclose(p);
    auto value = [&](const std::string& key) {
        const auto at = out.find(key);
        EXPECT_NE(at, std::string::npos) << key << " in:\n" << out;
        return at == std::string::npos ? -1.0 : std::atof(out.c_str() + out.find(':', at) + 1);
    };
    EXPECT_NEAR(value("Length (seconds)"), clip->seconds(), 1e-4);
    EXPECT_NEAR(value("Maximum amplitude"), measure(*clip).peak, 1e-3);
}

// Set ACRE_CLIP_DIR to a folder to get every clip as a WAV file to listen to.
TEST(ClipExport, WritesEveryClipWhenAskedTo) {
    const char* dir = std::getenv("ACRE_CLIP_DIR");
    if (!dir) GTEST_SKIP() << "set ACRE_CLIP_DIR=<folder> to write every clip as WAV";
    fs::create_directories(dir);
    for (const auto& name : ClipLibrary::shared().names())
        EXPECT_TRUE(engine::writeWav(*ClipLibrary::shared().find(name), fs::path(dir) / (name + ".wav"))) << name;
}

}  // namespace
