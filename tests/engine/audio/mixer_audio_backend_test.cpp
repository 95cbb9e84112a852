/*
 * Drives the SDL mixer backend through real playback without sound hardware. The dummy driver
 * serves the tests of voice lifetime and channel growth, while the disk driver writes the mixed
 * output to a file whose samples can be measured. SDL picks its driver from environment variables,
 * so each test sets them before opening the backend, and a backend that cannot open leads to a
 * skip instead of a failure.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/mixer_audio_backend.h"
#include "helpers/scoped_env.h"
#include "helpers/temp_folder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::AudioBackend;
using engine::ClipLibrary;
using engine::MixerAudioBackend;

// Sets an environment variable for one test and puts the old value back.
using acre_test::ScopedEnv;

// Polls about every 10 ms and asks once more after the deadline, so a condition met during the
// last sleep still counts and a limit of zero still gets one check.
template <class F>
bool waitFor(F&& done, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

TEST(MixerAudioBackend, PlaysStopsAndEndsVoicesOnTheDummyDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    auto mixer = MixerAudioBackend::open(error);
    if (!mixer) GTEST_SKIP() << "the mixer cannot open on the dummy driver: " << error;
    EXPECT_GT(mixer->deviceFrequency(), 0);

    const auto* shortClip = ClipLibrary::shared().find("step_stone");  // 0.11 s
    const auto* longClip = ClipLibrary::shared().find("hit_metal");
    // The first three play options are volume, looping and muted. The voices differ so that one
    // ends by itself, one keeps running and one is stopped by hand.
    const auto once = mixer->play(*shortClip, {0.5f, false, false, nullptr});
    const auto looping = mixer->play(*shortClip, {1.0f, true, false, nullptr});
    const auto stopped = mixer->play(*longClip, {1.0f, false, true, nullptr});
    for (auto v : {once, looping, stopped}) EXPECT_NE(v, AudioBackend::kNoVoice);
    EXPECT_TRUE(mixer->isPlaying(stopped)) << "a muted voice plays on";
    mixer->stop(stopped);
    EXPECT_FALSE(mixer->isPlaying(stopped));

    EXPECT_TRUE(waitFor([&] { return !mixer->isPlaying(once); }, std::chrono::milliseconds(3000)))
        << "a one-shot voice should end after its clip";
    EXPECT_TRUE(mixer->isPlaying(looping));
    // The ended voice's channel goes to the next sound; the old voice must not claim it.
    const auto next = mixer->play(*longClip, {1.0f, true, false, nullptr});
    EXPECT_TRUE(mixer->isPlaying(next));
    EXPECT_FALSE(mixer->isPlaying(once));
    mixer->stop(once);
    EXPECT_TRUE(mixer->isPlaying(next)) << "stopping an ended voice must not stop its channel's new sound";
}

TEST(MixerAudioBackend, AddsChannelsWhenManySoundsOverlap) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    auto mixer = MixerAudioBackend::open(error);
    if (!mixer) GTEST_SKIP() << "the mixer cannot open on the dummy driver: " << error;
    const auto* clip = ClipLibrary::shared().find("build");
    std::vector<AudioBackend::Voice> voices;
    // Looping voices do not end by themselves, so all 40 overlap and no channel comes free for
    // reuse during the loop.
    for (int i = 0; i < 40; ++i) voices.push_back(mixer->play(*clip, {1.0f, true, false, nullptr}));
    EXPECT_GE(mixer->mixerChannels(), 40);
    for (auto v : voices) EXPECT_TRUE(mixer->isPlaying(v));
}

// Takes the raw file as 16-bit samples in the machine's own byte order. Halving the byte count
// drops an odd last byte.
std::vector<std::int16_t> readSamples(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

// The disk driver writes what the mixer produced, so the test hears the output: a sound at
// full volume reaches it, a muted one does not.
TEST(MixerAudioBackend, WhatIsPlayedReachesTheDeviceAndMutedPlaysAreSilent) {
    acre_test::TempFolder dir;
    // Plays one sound into a file of its own and returns the largest magnitude found there, or -1
    // when no device opens. The environment settings last for one call, so the two runs do not
    // share an output file.
    auto loudestOutput = [&](bool mute) -> int {
        const fs::path file = dir / (mute ? "muted.raw" : "loud.raw");
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv out("SDL_DISKAUDIOFILE", file.string());
        ScopedEnv delay("SDL_DISKAUDIODELAY", "0");
        std::string error;
        auto mixer = MixerAudioBackend::open(error);
        if (!mixer) return -1;
        if (mixer->deviceChannels() <= 0) return -1;
        const auto voice = mixer->play(*ClipLibrary::shared().find("hit_wood"), {1.0f, false, mute, nullptr});
        waitFor([&] { return !mixer->isPlaying(voice); }, std::chrono::milliseconds(3000));
        // Destroys the backend before reading, so the file is no longer being written when its
        // samples are scanned.
        mixer.reset();
        int loudest = 0;
        for (std::int16_t s : readSamples(file)) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        return loudest;
    };
    const int loud = loudestOutput(false);
    const int muted = loudestOutput(true);
    // Only the loud run decides on the skip: if the muted run alone failed to open, its -1 would
    // fail the comparison with 0.
    if (loud < 0) GTEST_SKIP() << "the mixer cannot open on the disk driver";
    EXPECT_GT(loud, 3000);
    EXPECT_EQ(muted, 0);
}

}  // namespace
