/*
 * Calls SoundsManager's play methods on a given source and reads the outcome from the silent
 * backend's log, which records the clip, volume and loop flag of a play. The fixture gives every
 * sound field its own clip, so the logged clip shows which field a method read. Around that, the
 * tests cover muting, random lists, null clips and sources, and the static instance as scenes come
 * and go.
 */
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "game/presentation/sounds_manager.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using engine::AudioSource;
using game::SoundsManager;

engine::AudioClip* clip(const char* name) { return engine::ClipLibrary::shared().find(name); }

class SoundsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio = &world.runtime.services().emplace<engine::Audio>(world.runtime.clock, engine::Audio::Output::Silent);
        world.load([&](engine::Scene& s) {
            manager = &s.createObject("Sounds").addComponent<SoundsManager>();
            manager->AS = &s.createObject("Source").addComponent<AudioSource>();
            // No clip is used twice, even where the name fits poorly, such as "drink" for the
            // selection sound. Two fields mixed up would therefore show in the log.
            manager->levelWinSound = clip("win");
            manager->levelFailSound = clip("fail");
            manager->coinCollectSounds = {clip("collect"), clip("spend")};
            manager->bonusCollectSounds = {clip("upgrade")};
            manager->buttonClipSound = clip("step_grass");
            manager->gemCollectSound = clip("eat");
            manager->humanKillSounds = {clip("hit_flesh")};
            manager->selectionSound = clip("drink");
            manager->hitSound = clip("hit_wood");
            manager->backGroundSound = clip("build");
            manager->achivementSound = clip("hit_metal");
        });
    }
    const engine::AudioPlayLog& plays() const { return audio->silent()->plays(); }

    acre_test::TestWorld world;
    engine::Audio* audio = nullptr;
    SoundsManager* manager = nullptr;
};

// A play method as a member pointer, with the clip it must log; name only labels a failure.
struct Named {
    const char* name;
    void (SoundsManager::*play)(AudioSource*);
    const char* clip;
};
// The bonus and kill lists hold one clip each in the fixture, so their draw has a single outcome
// and fits this table. The coin list holds two and is tested apart.
const Named kNamed[] = {
    {"win", &SoundsManager::PlayLevelWinSound, "win"},
    {"fail", &SoundsManager::PlayLevelFailSound, "fail"},
    {"bonus", &SoundsManager::PlayBonusCollectSound, "upgrade"},
    {"button", &SoundsManager::PlayButtonClipSound, "step_grass"},
    {"gem", &SoundsManager::PlayGemCollectSound, "eat"},
    {"kill", &SoundsManager::PlayHumanKillSounds, "hit_flesh"},
    {"selection", &SoundsManager::PlaySelectionSound, "drink"},
    {"hit", &SoundsManager::PlayHitSound, "hit_wood"},
    {"background", &SoundsManager::PlayBackGroundSound, "build"},
    {"achievement", &SoundsManager::PlayAchivementSound, "hit_metal"},
};

TEST_F(SoundsManagerTest, EveryNamedPlayIsAtFullVolumeFromTheStartWithoutLooping) {
    AudioSource& as = *manager->AS;
    SoundsManager& sounds = *manager;
    for (const Named& n : kNamed) {
        SCOPED_TRACE(n.name);
        // Volume and loop start at the wrong values, so the full volume and the cleared loop flag
        // can only come from the play method.
        as.setVolume(0.2f);
        as.setLoop(true);
        // Emptying the log each round makes entry 0 the play of the method under test.
        audio->silent()->clearPlays();
        (sounds.*n.play)(&as);
        ASSERT_EQ(plays().size(), 1u);
        EXPECT_EQ(plays()[0].clip, n.clip);
        EXPECT_FLOAT_EQ(plays()[0].volume, 1.0f);
        EXPECT_FALSE(plays()[0].loop);
        EXPECT_FALSE(as.loop());
    }
}

TEST_F(SoundsManagerTest, AMutedSourceIsSetToFullVolumeButPlaysNothing) {
    AudioSource& as = *manager->AS;
    // The mute stays on for the whole test, so not one of the calls below may reach the log.
    as.setMute(true);
    SoundsManager& sounds = *manager;
    for (const Named& n : kNamed) {
        SCOPED_TRACE(n.name);
        as.setVolume(0.3f);
        (sounds.*n.play)(&as);
        // The volume is written whether or not the source is muted: 0.3 becomes 1.0 although
        // nothing plays.
        EXPECT_FLOAT_EQ(as.volume(), 1.0f);
    }
    manager->PlayCoinCollectSound(&as);
    EXPECT_EQ(audio->silent()->totalPlays(), 0u);
    EXPECT_FALSE(as.isPlaying());
}

TEST_F(SoundsManagerTest, RandomPlaysDrawFromTheirListAndAnEmptyListPlaysNothingWithOneWarning) {
    std::set<std::string> heard;
    // With two equally likely clips, forty independent draws would miss one of them with a chance
    // of 2 in 2^40, about 2 in a million million.
    for (int i = 0; i < 40; ++i) {
        manager->PlayCoinCollectSound(manager->AS);
        heard.insert(plays().back().clip);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"collect", "spend"}));

    std::vector<std::string> warnings;
    // This sink keeps messages of every level, so the count of one also rules out an extra error
    // or information line.
    auto previous = engine::log::setSink([&](engine::log::Level, std::string_view m) { warnings.emplace_back(m); });
    manager->humanKillSounds.clear();
    audio->silent()->clearPlays();
    manager->AS->setVolume(0.5f);
    // Two calls on the emptied list must give one warning between them, so a sound asked for often
    // cannot flood the log.
    manager->PlayHumanKillSounds(manager->AS);
    manager->PlayHumanKillSounds(manager->AS);
    engine::log::setSink(previous);
    EXPECT_TRUE(plays().empty());
    // An empty list stops the play but not the volume change: 0.5 has become 1.0.
    EXPECT_FLOAT_EQ(manager->AS->volume(), 1.0f);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SoundsManagerTest, MissingClipOrSourceDoesNothing) {
    manager->levelWinSound = nullptr;
    manager->AS->setVolume(0.4f);
    manager->PlayLevelWinSound(manager->AS);
    // A null clip behaves like an empty list: the volume still goes from 0.4 to 1.0 and no play
    // follows.
    EXPECT_FLOAT_EQ(manager->AS->volume(), 1.0f);
    // With a null source there is no volume to set either, so the call has to return before it
    // touches the source.
    manager->PlayLevelFailSound(nullptr);
    manager->PlaySound(clip("win"), nullptr);
    manager->PlaySound(nullptr, manager->AS);
    EXPECT_EQ(audio->silent()->totalPlays(), 0u);
}

TEST_F(SoundsManagerTest, InstanceNamesTheManagerOfTheLatestSceneAndNoneOnceItIsGone) {
    EXPECT_EQ(SoundsManager::instance, manager);
    SoundsManager* next = nullptr;
    world.load([&](engine::Scene& s) { next = &s.createObject("Sounds").addComponent<SoundsManager>(); }, "Next");
    // The old manager's teardown must not wipe the pointer the new one has set, whichever of the
    // two happens first.
    EXPECT_EQ(SoundsManager::instance, next);
    // A scene without a manager has to leave null behind, not a pointer to the destroyed one.
    world.load([](engine::Scene& s) { s.createObject("Empty"); }, "Empty");
    EXPECT_EQ(SoundsManager::instance, nullptr);
}

}  // namespace
