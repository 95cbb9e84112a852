/*
 * Checks that clip recipes turn into samples lazily, once per library and repeatably, and that the
 * samples survive the trip into a WAV file. The library tests register small recipes whose draw
 * callback can count its runs, so the counter tells when synthesis happened. The WAV tests write
 * into a temporary folder and read the result back, first byte by byte and then through sox when
 * it is installed. A last test exports the shared library's clips and is skipped unless an
 * environment variable names a folder.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/clip_recipe.h"
#include "engine/audio/synth_buffer.h"
#include "engine/audio/wav_writer.h"
#include "helpers/log_capture.h"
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
using engine::ClipRecipe;
using engine::SynthBuffer;

// A short enveloped tone with some noise, so the seed shows in the samples.
ClipRecipe probe(std::string name, int* draws = nullptr, double seconds = 0.2, float peak = 0.5f) {
    // The callback keeps the raw pointer, so a counter passed in must outlive the last synthesis
    // of this recipe. Null is allowed and turns counting off.
    return {std::move(name), seconds, peak, [draws](SynthBuffer& b) {
                if (draws) ++*draws;
                b.tone(0.0, 440.0, 0.5, SynthBuffer::Envelope{0.005, 0.05, 0.2});
                b.noise(0.0, 0.2, SynthBuffer::Envelope{0.002, 0.03, 0.15},
                        SynthBuffer::NoiseShape{SynthBuffer::Filter::BandPass, 2000.0, 1.0});
            }};
}

// Loudest magnitude as a fraction of full scale: a sample of -16384 gives 0.5. Working in int
// leaves room for the magnitude of -32768, which 16 bits cannot hold.
double peakOf(const AudioClip& clip) {
    int loudest = 0;
    for (std::int16_t v : clip.samples()) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
    return loudest / 32768.0;
}

TEST(ClipLibrary, BuildsARegisteredClipOnceOnFirstUse) {
    ClipLibrary lib;
    int draws = 0;
    ASSERT_TRUE(lib.add(probe("beep", &draws, 0.25, 0.6f)));
    EXPECT_TRUE(lib.has("beep"));
    EXPECT_EQ(lib.names(), std::vector<std::string>{"beep"});
    EXPECT_EQ(draws, 0) << "registering must not synthesise";

    AudioClip* clip = lib.find("beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->sampleRate(), SynthBuffer::kRate);
    EXPECT_EQ(clip->samples().size(), static_cast<std::size_t>(std::lround(0.25 * SynthBuffer::kRate)));
    EXPECT_NEAR(peakOf(*clip), 0.6, 0.01) << "normalised to the recipe's peak";
    EXPECT_EQ(lib.find("beep"), clip);
    EXPECT_EQ(draws, 1) << "built once, then kept at the same address";
}

TEST(ClipLibrary, RefusesBadOrTakenNamesAndKnowsNoOtherClips) {
    ClipLibrary lib;
    int firstDraws = 0, secondDraws = 0;
    ASSERT_TRUE(lib.add(probe("beep", &firstDraws)));
    // Capturing starts after the one valid add, so the four errors counted below are the four
    // refusals: a taken name, an empty name, a length of zero and a recipe without a draw
    // function.
    acre_test::LogCapture log;
    // The rival recipe lasts 0.5 s against 0.2 s, so the sample count checked further down shows
    // which of the two was kept, besides the two draw counters.
    EXPECT_FALSE(lib.add(probe("beep", &secondDraws, 0.5)));
    EXPECT_FALSE(lib.add(probe("", nullptr)));
    EXPECT_FALSE(lib.add(probe("silent", nullptr, 0.0)));
    EXPECT_FALSE(lib.add(ClipRecipe{"undrawn", 0.2, 0.5f, {}}));
    EXPECT_EQ(log.errors().size(), 4u) << "each refusal is reported";
    EXPECT_EQ(lib.names(), std::vector<std::string>{"beep"});
    ASSERT_NE(lib.find("beep"), nullptr);
    EXPECT_EQ(firstDraws, 1);
    EXPECT_EQ(secondDraws, 0) << "the first recipe of a name stays";
    EXPECT_EQ(lib.find("beep")->samples().size(), static_cast<std::size_t>(std::lround(0.2 * SynthBuffer::kRate)));
    for (const char* missing : {"hit_glass", "", "undrawn", "silent"}) {
        EXPECT_EQ(lib.find(missing), nullptr) << missing;
        EXPECT_FALSE(lib.has(missing)) << missing;
    }
}

// Noise is seeded from the clip's name: the same recipe under the same name sounds the same in
// every library and run, under another name it differs.
TEST(ClipLibrary, SameNameSameSamplesOtherNameOtherNoise) {
    ClipLibrary a, b;
    ASSERT_TRUE(a.add(probe("beep")));
    ASSERT_TRUE(b.add(probe("beep")));
    // Apart from its name this recipe is identical to the one above, so a difference in samples
    // can only come from the name.
    ASSERT_TRUE(b.add(probe("beep_2")));
    EXPECT_EQ(a.find("beep")->samples(), b.find("beep")->samples());
    EXPECT_NE(b.find("beep")->samples(), b.find("beep_2")->samples());
}

std::vector<char> readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes, lowest first, by folding in the highest one first: 44 AC 00 00 in hex becomes
// 0xAC44, which is 44100. The cast to unsigned char stops bytes from 0x80 up from spreading their
// sign over the upper bits. The caller must make sure that at + 3 lies inside the buffer.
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
    // The values cover zero, both signs and large magnitudes; 258 is 0x0102, so swapped bytes
    // would read back as 513.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32767, 258, -300};
    const AudioClip clip("probe", samples, 22050);
    ASSERT_TRUE(engine::writeWav(clip, dir / "probe.wav"));
    const auto b = readAll(dir / "probe.wav");
    // An assertion, as the reads below index into b without checks. Seven samples make 44 + 14 =
    // 58 bytes, and the size field at offset 4 then holds 50.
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
    ClipLibrary lib;
    ASSERT_TRUE(lib.add(probe("beep", nullptr, 0.3, 0.7f)));
    const AudioClip* clip = lib.find("beep");
    ASSERT_TRUE(engine::writeWav(*clip, dir / "beep.wav"));
    const std::string cmd = "sox '" + (dir / "beep.wav").string() + "' -n stat 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 256> line{};
    while (fgets(line.data(), line.size(), p)) out += line.data();
    pclose(p);
    // Finds the label, then parses the number after the next colon; atof skips the padding
    // between. A missing label fails the test and yields -1, which no length or peak can equal.
    auto value = [&](const std::string& key) {
        const auto at = out.find(key);
        EXPECT_NE(at, std::string::npos) << key << " in:\n" << out;
        return at == std::string::npos ? -1.0 : std::atof(out.c_str() + out.find(':', at) + 1);
    };
    EXPECT_NEAR(value("Length (seconds)"), clip->seconds(), 1e-4);
    EXPECT_NEAR(value("Maximum amplitude"), peakOf(*clip), 1e-3);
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
