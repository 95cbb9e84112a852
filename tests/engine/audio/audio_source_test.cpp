/*
 * Checks what audio sources play by reading the log of a silent backend, so no sound device is
 * needed. The fixture puts an Audio service on the runtime's clock and loads a scene with two
 * sources; the tests set a source, call play, advance the runtime by frames and then read the log
 * or isPlaying. The last tests do without the fixture: they build a source from its declared
 * fields, play with no Audio service, and open an output that has no device.
 */
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/class_registry.h"
#include "engine/core/runtime.h"
#include "helpers/log_capture.h"
#include "helpers/scoped_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::AudioSource;

// A scene with a small pool of sources under one parent, played through the silent backend.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The service shares the runtime's clock, so logged times and clip lengths follow the
        // frames that a test runs. Asking for Silent gives the tests a backend whose log they can
        // read.
        audio = &rt.services().emplace<engine::Audio>(rt.clock, engine::Audio::Output::Silent);
        rt.registerScene("Sounds", [](engine::Scene& s) {
            auto& pool = s.createObject("HitPool");
            s.createObject("Hit0", &pool).addComponent<AudioSource>();
            s.createObject("Hit1", &pool).addComponent<AudioSource>();
        });
        rt.loadSceneNow("Sounds");
    }
    // Looks in the current scene and does not check the result, so the path must exist there.
    // References from an earlier scene should not be used after another one is loaded.
    AudioSource& source(const char* path) { return *rt.scene()->find(path)->getComponent<AudioSource>(); }
    const engine::AudioPlayLog& plays() const { return audio->silent()->plays(); }
    void run(double seconds) {
        // The small slack absorbs rounding in the summed steps. Without it, run(0.5) could take 31
        // frames instead of 30 if the sum fell just short of 0.5.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) rt.frame(1.0 / 60);
    }

    engine::Runtime rt;
    // Owned by the runtime's services; this pointer is only for reaching it.
    engine::Audio* audio = nullptr;
};

TEST_F(AudioSourceTest, RecordsEachPlayWithItsSettingsSourceAndTime) {
    struct Case {
        const char* clip;
        float volume;
        bool loop;
        bool mute;
        float recordedVolume;
    };
    const Case cases[] = {
        {"hit_wood", 0.5f, false, false, 0.5f},
        {"collect", 1.0f, true, false, 1.0f},
        {"hit_metal", 0.25f, false, true, 0.25f},  // muted plays are recorded, with mute set
        {"spend", 1.7f, false, false, 1.0f},       // volume is held to 0..1
        {"eat", -0.3f, false, false, 0.0f},
    };
    // Moves the clock off zero, so that a log which never filled in the time would not match by
    // chance.
    run(0.5);
    auto& s = source("HitPool/Hit1");
    // One source serves all the cases, and the log is read only afterwards. A record must
    // therefore hold the settings of its own play, not those the source has at the end.
    for (const Case& c : cases) {
        s.setClip(c.clip);
        s.setVolume(c.volume);
        s.setLoop(c.loop);
        s.setMute(c.mute);
        s.play();
    }
    ASSERT_EQ(plays().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].clip);
        const auto& r = plays()[i];
        EXPECT_EQ(r.clip, cases[i].clip);
        EXPECT_FLOAT_EQ(r.volume, cases[i].recordedVolume);
        EXPECT_EQ(r.loop, cases[i].loop);
        EXPECT_EQ(r.mute, cases[i].mute);
        EXPECT_EQ(r.source, "HitPool/Hit1");
        // No frame has run since the plays, so all of them carry the present time.
        EXPECT_DOUBLE_EQ(r.time, rt.clock.time);
    }
}

TEST_F(AudioSourceTest, PlaysForTheClipsLengthUnlessLoopingAndARestartCutsTheOldSound) {
    auto& once = source("HitPool/Hit0");
    auto& looping = source("HitPool/Hit1");
    once.setClip("hit_wood");  // 0.3 s
    looping.setClip("collect");
    looping.setLoop(true);
    looping.setMute(true);  // a muted source still counts as playing
    once.play();
    looping.play();
    EXPECT_TRUE(once.isPlaying());
    EXPECT_TRUE(looping.isPlaying());

    run(0.2);
    EXPECT_TRUE(once.isPlaying());
    once.play();  // restarts from the beginning
    // Now 0.4 s after the first play and 0.2 s after the restart. Without the restart the 0.3 s
    // clip would have ended; the next 0.2 s takes it past its end.
    run(0.2);
    EXPECT_TRUE(once.isPlaying()) << "the restart should run its full length again";
    run(0.2);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looping.isPlaying());

    looping.stop();
    EXPECT_FALSE(looping.isPlaying());
    // The three are the first play, the looping one and the restart, which counts as a play of its
    // own.
    EXPECT_EQ(audio->silent()->totalPlays(), 3u);
}

TEST_F(AudioSourceTest, InTheBackgroundASoundHoldsAndThenPlaysOutItsRest) {
    auto& once = source("HitPool/Hit0");
    once.setClip("hit_wood");  // 0.3 s
    once.play();
    run(0.2);
    rt.setPaused(true);
    EXPECT_TRUE(audio->silent()->paused());
    // Frames still run while paused, but they must not use up the clip. It stands at 0.2 s
    // throughout, reaches 0.25 s after the next short run and passes 0.3 s in the last one.
    run(1.0);  // away far longer than the clip
    EXPECT_TRUE(once.isPlaying()) << "held where it stood";
    rt.setPaused(false);
    run(0.05);
    EXPECT_TRUE(once.isPlaying());
    run(0.1);
    EXPECT_FALSE(once.isPlaying()) << "its last 0.1 s played after the return";
}

TEST_F(AudioSourceTest, TheMasterMuteSilencesTheOutputAndLeavesEachSourceAlone) {
    auto& once = source("HitPool/Hit0");
    once.setClip("hit_wood");
    audio->setMuted(true);
    EXPECT_TRUE(audio->silent()->masterMute());
    once.play();
    EXPECT_FALSE(once.mute()) << "the source keeps its own setting";
    // The record shows the source's own mute, so a play under the master mute looks like any other
    // in the log.
    EXPECT_FALSE(plays().back().mute);
    audio->setMuted(false);
    EXPECT_FALSE(audio->silent()->masterMute());
}

TEST_F(AudioSourceTest, PlaysNothingWithoutClipOrWhileInactive) {
    auto& s = source("HitPool/Hit0");
    s.play();  // no clip yet
    // An unknown name leaves the source without a clip, and play then does nothing.
    s.setClip("no_such_clip");
    s.play();
    EXPECT_EQ(s.clip(), nullptr);

    s.setClip("hit_stone");
    s.setEnabled(false);
    s.play();
    s.setEnabled(true);
    // The source itself is enabled again here; it is the inactive parent that must keep it silent.
    // None of the four plays in this test may reach the log.
    rt.scene()->find("HitPool")->setActive(false);
    s.play();
    EXPECT_TRUE(plays().empty());
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsTheSound) {
    auto& a = source("HitPool/Hit0");
    auto& b = source("HitPool/Hit1");
    for (AudioSource* s : {&a, &b}) {
        s->setClip("build");
        // A looping sound never ends by itself, so only the disabling or deactivating can have
        // stopped it.
        s->setLoop(true);
        s->play();
    }
    a.setEnabled(false);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    engine::SceneObject* pool = rt.scene()->find("HitPool");
    pool->setActive(false);
    // Activating the parent again must not bring the sound back. These sources are not set to play
    // when enabled.
    pool->setActive(true);
    EXPECT_FALSE(b.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    rt.registerScene("Awake", [](engine::Scene& s) {
        auto& music = s.createObject("Music").addComponent<AudioSource>();
        music.setClip("win");
        music.setPlayWhenEnabled(true);
        s.createObject("Quiet").addComponent<AudioSource>().setClip("fail");
    });
    // Quiet has a clip too but not the setting, so the single record shows that having a clip is
    // not enough to start.
    rt.loadSceneNow("Awake");
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].clip, "win");
    EXPECT_EQ(plays()[0].source, "Music");
}

TEST_F(AudioSourceTest, AClipGivenByPointerIsPlayedUntilTheNameChanges) {
    // The source gives back this very address, so it refers to the clip and does not copy it. The
    // clip must outlive its use by the source.
    const engine::AudioClip own("beep", std::vector<std::int16_t>(4410, 1000));
    auto& s = source("HitPool/Hit0");
    s.setClip(&own);
    EXPECT_EQ(s.clip(), &own);
    EXPECT_EQ(s.clipName(), "beep");
    s.play();
    s.setClip("hit_flesh");
    EXPECT_EQ(s.clip(), engine::ClipLibrary::shared().find("hit_flesh"));
    s.play();
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[0].clip, "beep");
    EXPECT_EQ(plays()[1].clip, "hit_flesh");
}

// Content builds sources through the registry and its declared fields, not through setters.
TEST(AudioSourceFields, ContentCanBuildASourceFromItsDeclaredFields) {
    const auto* info = engine::ComponentRegistry::shared().find("AudioSource");
    ASSERT_NE(info, nullptr);
    auto component = info->create();
    auto* s = dynamic_cast<AudioSource*>(component.get());
    ASSERT_NE(s, nullptr);
    // Gives the address of a declared field inside the source, or null if there is none. The
    // caller's cast must match the field's real type, since the untyped pointer cannot check it.
    auto set = [&](const char* name) {
        const auto* f = info->fields->find(name);
        EXPECT_NE(f, nullptr) << name;
        return f ? f->address(s) : nullptr;
    };
    *static_cast<std::string*>(set("clip")) = "drink";
    *static_cast<bool*>(set("loop")) = true;
    *static_cast<float*>(set("volume")) = 0.4f;
    *static_cast<bool*>(set("mute")) = false;
    *static_cast<bool*>(set("playWhenEnabled")) = false;
    // The name was written straight into the field and setClip never ran, so clip() has to find
    // the clip from the name by itself.
    EXPECT_EQ(s->clip(), engine::ClipLibrary::shared().find("drink"));
    EXPECT_TRUE(s->loop());
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
}

// No Audio is added to this runtime. The source has a valid clip, so the missing service is the
// only reason for its silence.
TEST(AudioSourceWithoutAudio, PlayIsHarmlessWhenTheProcessHasNoAudioService) {
    engine::Runtime rt;
    rt.registerScene("Bare", [](engine::Scene& s) { s.createObject("S").addComponent<AudioSource>().setClip("collect"); });
    rt.loadSceneNow("Bare");
    auto& s = *rt.scene()->find("S")->getComponent<AudioSource>();
    s.play();
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioOutput, FallsBackToSilentWithOneWarningWhenNoDeviceOpens) {
    std::vector<std::string> warnings;
    {
        // SDL takes its audio driver from this variable, and a name it does not know makes the
        // opening fail on any machine, with or without a sound device.
        acre_test::ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
        acre_test::LogCapture log;
        engine::Clock clock;
        {
            engine::Audio audio(clock, engine::Audio::Output::Mixer);
            EXPECT_NE(audio.silent(), nullptr);
            EXPECT_STREQ(audio.backend().name(), "silent");
        }
        // Read after the Audio is gone, so a warning given while closing would count too, and
        // copied out before the capture ends.
        warnings = log.warnings();
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("silent"), std::string::npos) << warnings[0];
}

}  // namespace
