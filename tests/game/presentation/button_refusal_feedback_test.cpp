/*
 * Drives a non-interactable button through a refused tap and watches the object's position, the
 * note and the silent audio backend. The press reaches the feedback component through the button's
 * refused bindings, which name their target by object, component and method. The test then steps
 * the clock, because the shake and the hiding of the note both play out over later frames.
 */
#include "game/presentation/button_refusal_feedback.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/screen_rect.h"
#include "game/economy/auto_hide_script.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A not-pressable button tapped: it shakes and comes back to rest, sounds once and shows its
// note, which hides itself; a tap while it shakes starts the shake again from the same rest.
TEST(ButtonRefusalFeedback, ATapOnANotPressableButtonShakesSoundsAndShowsTheNote) {
    acre_test::TestWorld w;
    auto& audio = w.runtime.services().emplace<engine::Audio>(w.runtime.clock, engine::Audio::Output::Silent);
    engine::Button* button = nullptr;
    engine::ScreenRect* rect = nullptr;
    engine::SceneObject* note = nullptr;
    w.load([&](engine::Scene& s) {
        auto& o = s.createObject("UpgradeButton");
        rect = &o.addComponent<engine::ScreenRect>();
        rect->anchoredPosition = {0, 430};
        button = &o.addComponent<engine::Button>();
        button->interactable = false;
        button->refusedBindings.push_back({&o, "ButtonRefusalFeedback", "Refuse", 0});
        auto& sound = o.addComponent<engine::AudioSource>();
        sound.setClip("refuse");
        note = &s.createObject("Note", &o);
        note->addComponent<game::AutoHideScript>().HideTime = 1.0f;
        note->setActive(false);
        auto& feedback = o.addComponent<game::ButtonRefusalFeedback>();
        feedback.Shaken = rect;
        feedback.Note = note;
        feedback.Sound = &sound;
    });
    w.frame();

    ASSERT_TRUE(button->press());
    EXPECT_TRUE(note->activeSelf());
    ASSERT_EQ(audio.silent()->totalPlays(), 1u);
    EXPECT_EQ(audio.silent()->plays().back().clip, "refuse");
    // A single frame may catch the shake near zero, so the largest sideways distance over six
    // frames is kept.
    float farthest = 0.0f;
    for (int i = 0; i < 6; ++i) {
        w.frame();
        farthest = std::max(farthest, std::abs(rect->object().localPosition.x));
    }
    EXPECT_GT(farthest, 5.0f) << "it shook";
    // If this press took the displaced position as its rest, the shake would settle off centre and
    // the zero check below would fail.
    ASSERT_TRUE(button->press());  // again, mid-shake
    w.runUntil(w.runtime.clock.time + 0.8);
    EXPECT_EQ(rect->object().localPosition, glm::vec3(0.0f)) << "back where it rests";
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 430)) << "its place untouched";
    EXPECT_EQ(audio.silent()->totalPlays(), 2u);
    // 0.8 + 0.5 puts this 1.3 s after the second press, past the 1 s HideTime even if that press
    // restarted the wait.
    w.runUntil(w.runtime.clock.time + 0.5);
    EXPECT_FALSE(note->activeSelf()) << "the note hides itself";
}

}  // namespace
