/*
 * Asks an AudioSourceScript for audio sources through static delegates and checks which source
 * comes back. The fixture's load builds a world with silent audio and one router object, whose
 * child sources fill three pools and two single slots. Tests then raise the delegates as a caller
 * would and compare the names of the objects that own the answers. The delegates are static and
 * outlive any world, so TearDown destroys the world first and then checks that no handler stayed
 * behind.
 */
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "game/core/delegate_script.h"
#include "game/presentation/audio_source_script.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AudioSource;
using game::AudioSourceScript;
using game::DelegateScript;

// A router with pools of the given sizes, each source on its own object ("Hit0", "Collect1", ...).
class SoundRouting : public ::testing::Test {
protected:
    // Each test calls this before anything else, because world and router are null until it has
    // run.
    void load(int hits, int collects, int uses) {
        world = std::make_unique<acre_test::TestWorld>();
        world->runtime.services().emplace<engine::Audio>(world->runtime.clock, engine::Audio::Output::Silent);
        world->load([&](engine::Scene& s) {
            auto& routerObject = s.createObject("Sounds");
            router = &routerObject.addComponent<AudioSourceScript>();
            // Sources are pushed in index order, so position i in the router's list is the object
            // whose name ends in i, and an expected name also states a list position.
            auto pool = [&](const char* name, int n, std::vector<AudioSource*>& into) {
                for (int i = 0; i < n; ++i)
                    into.push_back(
                        &s.createObject(name + std::to_string(i), &routerObject).addComponent<AudioSource>());
            };
            pool("Hit", hits, router->ResourcesHitAudioSource);
            pool("Collect", collects, router->ResourcesCollectAudioSource);
            pool("Use", uses, router->ResourcesUseAudioSource);
            router->SingleAudioSource = &s.createObject("Single", &routerObject).addComponent<AudioSource>();
            router->UpgradeWeaponSoundEffect =
                &s.createObject("Upgrade", &routerObject).addComponent<AudioSource>();
        });
    }
    // The world has to go before the checks: its router is subscribed while the scene lives. A
    // handler left in a static delegate would still answer in the next test.
    void TearDown() override {
        world.reset();
        EXPECT_TRUE(DelegateScript::resourceshitaudiosource.empty()) << "a handler outlived its scene";
        EXPECT_TRUE(DelegateScript::resourcescollectaudiosource.empty());
        EXPECT_TRUE(DelegateScript::resourcesuseaudiosource.empty());
        EXPECT_TRUE(DelegateScript::singleaudiosourceplay.empty());
        EXPECT_TRUE(AudioSourceScript::UpgradeWeaponSoundEffectD.empty());
    }
    // Turns a null answer into "none", so a failed comparison prints a name instead of reading
    // through a null pointer.
    static std::string nameOf(AudioSource* s) { return s ? s->object().name : "none"; }

    std::unique_ptr<acre_test::TestWorld> world;
    AudioSourceScript* router = nullptr;
};

TEST_F(SoundRouting, EachPoolHandsOutItsSourcesInTurnIndependentlyOfTheOthers) {
    load(3, 2, 1);
    struct Ask {
        char pool;  // h(it), c(ollect), u(se)
        const char* expected;
    };
    // The pools are asked in mixed order, so a counter shared between them would show. Hit goes 0,
    // 1, 2 and wraps to 0, 1; Collect goes 0, 1, 0; Use has one source and repeats it.
    const Ask asks[] = {
        {'h', "Hit0"}, {'c', "Collect0"}, {'h', "Hit1"}, {'u', "Use0"}, {'h', "Hit2"},
        {'c', "Collect1"}, {'h', "Hit0"}, {'u', "Use0"}, {'c', "Collect0"}, {'h', "Hit1"},
    };
    for (const Ask& a : asks) {
        AudioSource* got = a.pool == 'h'   ? DelegateScript::resourceshitaudiosource.raise()
                           : a.pool == 'c' ? DelegateScript::resourcescollectaudiosource.raise()
                                           : DelegateScript::resourcesuseaudiosource.raise();
        EXPECT_EQ(nameOf(got), a.expected);
    }
    // A counter holds the index handed out last, not the next one. Five asks over three hit
    // sources end at 1, three over two collect sources at 0, two over one use source at 0.
    EXPECT_EQ(router->ResourceHitAudioSourceCounter, 1);
    EXPECT_EQ(router->ResourceCollectAudioSourceCounter, 0);
    EXPECT_EQ(router->ResourceUseAudioSourceCounter, 0);
}

TEST_F(SoundRouting, SingleAndUpgradeSourcesComeBackUnchangedAndNothingIsPlayed) {
    load(1, 1, 1);
    // The clip is set beforehand to show that the router hands the source back with its clip
    // untouched.
    router->UpgradeWeaponSoundEffect->setClip("upgrade");
    EXPECT_EQ(nameOf(DelegateScript::singleaudiosourceplay.raise()), "Single");
    AudioSource* upgrade = AudioSourceScript::UpgradeWeaponSoundEffectD.raise();
    EXPECT_EQ(nameOf(upgrade), "Upgrade");
    EXPECT_EQ(upgrade->clipName(), "upgrade");
    DelegateScript::resourceshitaudiosource.raise();
    // Handing out a source must not start it; choosing a clip and playing are left to the caller.
    EXPECT_EQ(world->runtime.services().get<engine::Audio>().silent()->totalPlays(), 0u);
}

TEST_F(SoundRouting, DisablingTheRouterSilencesItAndReEnablingKeepsTheCounters) {
    load(3, 2, 1);
    // Two hit asks and one collect ask leave the counters at 1 and 0, so the next sources in turn
    // are Hit2 and Collect1.
    DelegateScript::resourceshitaudiosource.raise();
    DelegateScript::resourceshitaudiosource.raise();
    DelegateScript::resourcescollectaudiosource.raise();

    // A disabled router leaves the delegates without an answer, and raise then gives null, which
    // callers have to expect.
    router->setEnabled(false);
    EXPECT_EQ(DelegateScript::resourceshitaudiosource.raise(), nullptr);
    EXPECT_EQ(DelegateScript::singleaudiosourceplay.raise(), nullptr);
    EXPECT_EQ(AudioSourceScript::UpgradeWeaponSoundEffectD.raise(), nullptr);

    router->setEnabled(true);
    // Counters reset by the disabling would give Hit0 and Collect0 here.
    EXPECT_EQ(nameOf(DelegateScript::resourceshitaudiosource.raise()), "Hit2");
    EXPECT_EQ(nameOf(DelegateScript::resourcescollectaudiosource.raise()), "Collect1");
    EXPECT_EQ(DelegateScript::resourceshitaudiosource.size(), 1u) << "re-enabling subscribed twice";
}

TEST_F(SoundRouting, AnEmptyPoolYieldsNoSourceAndWarnsOnce) {
    std::vector<std::string> warnings;
    // The sink goes in before load, so a warning raised while the scene is built would also count
    // against the single one expected.
    auto previous = engine::log::setSink([&](engine::log::Level level, std::string_view m) {
        if (level == engine::log::Level::Warning) warnings.emplace_back(m);
    });
    load(0, 1, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(DelegateScript::resourceshitaudiosource.raise(), nullptr);
    // Three asks leave the counter at -1, the value before index 0: no position was handed out and
    // the empty list was not indexed.
    EXPECT_EQ(router->ResourceHitAudioSourceCounter, -1);
    EXPECT_EQ(nameOf(DelegateScript::resourcescollectaudiosource.raise()), "Collect0");
    // The sink writes to a local vector, so the previous one is put back before ASSERT_EQ can
    // leave the test early.
    engine::log::setSink(previous);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("ResourcesHitAudioSource"), std::string::npos);
}

TEST_F(SoundRouting, ASourceHandedOutAgainCutsTheSoundItWasPlaying) {
    load(2, 1, 1);
    auto& silent = *world->runtime.services().get<engine::Audio>().silent();
    std::vector<AudioSource*> used;
    // Three asks over two sources: the third wraps round to Hit0, which has already been told to
    // play.
    for (int i = 0; i < 3; ++i) {
        AudioSource* s = DelegateScript::resourceshitaudiosource.raise();
        s->setClip("hit_wood");
        s->play();
        used.push_back(s);
    }
    ASSERT_EQ(silent.plays().size(), 3u);
    EXPECT_EQ(silent.plays()[2].source, "Sounds/Hit0");
    EXPECT_EQ(used[0], used[2]);
    // Reusing Hit0 must leave the sound on Hit1 running.
    EXPECT_TRUE(used[1]->isPlaying());
}

}  // namespace
