// A frame of the running game must not touch the heap.
#include "engine/audio/audio_clip.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/subscriptions.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween_service.h"
#include "game/core/delegate_script.h"
#include "game/core/update_script.h"
#include "game/player/held_weapon_script.h"
#include "helpers/heap_allocations.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using game::DelegateScript;

// Two bare counters stand in for real per-frame work, so that a heap count seen in a frame comes
// from delivering the events and not from the handlers.
class BusyListener : public engine::Component {
public:
    long frames = 0, steps = 0;
    void UpdateFunction() { ++frames; }
    void FixedUpdateFunction() { ++steps; }

protected:
    void onEnable() override {
        handlers_.add<&BusyListener::UpdateFunction>(DelegateScript::updatefunction);
        handlers_.add<&BusyListener::FixedUpdateFunction>(DelegateScript::fixedupdatefunction);
    }

private:
    engine::Subscriptions handlers_{this};
};

// The counter is held by reference and must outlive the running routine. It rises only after the
// wait, so starting the routine adds nothing and each resume adds one.
engine::Routine everyFrame(long& n) {
    for (;;) {
        co_await engine::nextFrame();
        ++n;
    }
}

TEST(FrameAllocation, AFrameOfAThousandSubscribedComponentsAllocatesNothing) {
    if (!acre_test::heapAllocationsCounted()) GTEST_SKIP() << "allocations are not counted under a sanitizer";
    // A count of zero proves something only if the counter works, so one malloc and one new are
    // tried first. The volatile pointers keep the compiler from removing the unused pairs.
    const long probe = acre_test::heapAllocations();
    void* volatile p = std::malloc(16);
    std::free(p);
    int* volatile q = new int(1);
    delete q;
    // This is a lower bound because operator new may itself call malloc and be counted twice.
    ASSERT_GE(acre_test::heapAllocations() - probe, 2) << "the counter must see malloc and operator new";

    acre_test::TestWorld w;
    std::vector<BusyListener*> listeners;
    long routineTicks = 0;
    w.load([&](engine::Scene& s) {
        s.createObject("driver").addComponent<game::UpdateScript>();
        for (int i = 0; i < 1000; ++i)
            listeners.push_back(&s.createObject("l" + std::to_string(i)).addComponent<BusyListener>());
    });
    // The routines start before the measured window, so the memory for their coroutine frames is
    // not counted against the running frames.
    for (int i = 0; i < 100; ++i) listeners[static_cast<std::size_t>(i)]->startRoutine(everyFrame(routineTicks));
    w.frame();  // warm-up: starts run, lists settle

    const long before = acre_test::heapAllocations();
    w.run(600);
    // The difference is stored before the first EXPECT, so nothing the assertions allocate can
    // slip into it.
    const long allocated = acre_test::heapAllocations() - before;

    EXPECT_EQ(allocated, 0);
    EXPECT_EQ(listeners.front()->frames, 601);
    EXPECT_EQ(listeners.back()->steps, 500);  // 601 frames of 1/60 s hold 500.8 steps of 0.02 s
    // Each of the 100 routines is resumed once in the warm-up frame and once in each of the 600
    // measured frames.
    EXPECT_EQ(routineTicks, 100 * 601);
}

TEST(FrameAllocation, AWeaponHeldFrameAfterFrameAllocatesNothing) {
    if (!acre_test::heapAllocationsCounted()) GTEST_SKIP() << "allocations are not counted under a sanitizer";
    // Longer than any short-string buffer, so a copy per frame would reach the heap.
    const std::string kModel = "a_weapon_model_with_a_long_mesh_name";
    acre_test::TestWorld w;
    engine::MeshRenderer* body = nullptr;
    w.load([&](engine::Scene& s) {
        s.createObject("driver").addComponent<game::UpdateScript>();
        auto& player = s.createObject("Player");
        body = &player.addComponent<engine::MeshRenderer>();
        auto& holder = s.createObject("Weapons", &player);
        holder.localScale = glm::vec3(1.0f);
        auto& model = s.createObject("Model", &holder).addComponent<engine::MeshRenderer>();
        model.mesh = kModel;
        // The renderer under the holder is switched off, yet its mesh name is the one expected in
        // body->held.
        model.setEnabled(false);
        auto& hand = player.addComponent<game::HeldWeaponScript>();
        hand.CharacterMesh = body;
        hand.WeaponMainObject = &holder;
    });
    w.frame();
    // The name must have arrived during the warm-up, otherwise the measurement below would pass on
    // a script that does nothing.
    ASSERT_EQ(body->held, kModel);

    const long before = acre_test::heapAllocations();
    w.run(120);
    EXPECT_EQ(acre_test::heapAllocations() - before, 0);
    // The weapon is still held at the end, so the zero was not reached by letting go of it.
    EXPECT_EQ(body->held, kModel);
}

// Starts a short routine under a long name and a short tween every frame, as a fighting creature does.
class Restarter : public engine::Component {
public:
    // Counts routines that ran to their end, which shows that a new start under the same name does
    // not stop the earlier ones.
    long ended = 0;
    void UpdateFunction() {
        // At 60 frames a second a wait of 0.1 s spans about six frames, so about six routines with
        // this name are alive at once.
        startRoutine("a_routine_name_longer_than_any_short_string", shortWait());
        engine::TweenService::of(scene()).scale(object(), glm::vec3(2.0f), {.duration = 0.05f});
    }

protected:
    void onEnable() override { handlers_.add<&Restarter::UpdateFunction>(DelegateScript::updatefunction); }

private:
    engine::Routine shortWait() {
        co_await engine::waitSeconds(0.1);
        ++ended;
    }
    engine::Subscriptions handlers_{this};
};

TEST(FrameAllocation, RoutinesTweensAndSilentPlaysStartedEveryFrameAllocateNothingOnceWarm) {
    if (!acre_test::heapAllocationsCounted()) GTEST_SKIP() << "allocations are not counted under a sanitizer";
    acre_test::TestWorld w;
    Restarter* r = nullptr;
    engine::SceneObject* source = nullptr;
    w.load([&](engine::Scene& s) {
        s.createObject("driver").addComponent<game::UpdateScript>();
        r = &s.createObject("Restarter").addComponent<Restarter>();
        // Two long names below "Sounds" make a source path that cannot fit a short-string buffer
        // either.
        auto& deep = s.createObject("a_parent_named_at_length", &s.createObject("Sounds"));
        source = &s.createObject("a_source_named_at_length_too", &deep);
    });
    engine::SilentAudioBackend silent(w.runtime.clock);
    const engine::AudioClip clip("a_clip_name_past_the_short_buffer", std::vector<std::int16_t>(441));
    engine::AudioBackend::Play play;
    play.source = source;
    // More plays than the record keeps, so the ring has come round once.
    for (std::size_t i = 0; i < engine::SilentAudioBackend::kMaxRecords + 10; ++i) silent.play(clip, play);
    // One second is ten times the routine's wait, so by the end of it routines finish as fast as
    // they start and the number alive has settled.
    w.run(60);
    const long endedWarm = r->ended;

    const long before = acre_test::heapAllocations();
    for (int i = 0; i < 300; ++i) {
        silent.play(clip, play);
        w.frame();
    }
    EXPECT_EQ(acre_test::heapAllocations() - before, 0);
    // One routine starts per frame, so about 300 should end in 300 frames. The bound leaves ten
    // for rounding at the edges.
    EXPECT_GE(r->ended - endedWarm, 290);
    // Far more plays were made than are kept, so the record must stay at its cap while the newest
    // play still lands at the back.
    EXPECT_EQ(silent.plays().size(), engine::SilentAudioBackend::kMaxRecords);
    EXPECT_EQ(silent.plays().back().source, "Sounds/a_parent_named_at_length/a_source_named_at_length_too");
    EXPECT_EQ(silent.plays().back().clip, clip.name());
}

// Tweens started one by one that all end in the same frame, as pop-ups of a burst of hits do.
TEST(FrameAllocation, TweensMadeOneByOneThatEndTogetherAllocateNothing) {
    if (!acre_test::heapAllocationsCounted()) GTEST_SKIP() << "allocations are not counted under a sanitizer";
    acre_test::TestWorld w;
    constexpr int kTweens = 40;
    std::vector<engine::SceneObject*> popups;
    w.load([&](engine::Scene& s) {
        for (int i = 0; i < kTweens; ++i) popups.push_back(&s.createObject("Popup"));
    });
    auto& tweens = engine::TweenService::of(*w.runtime.scene());
    for (int i = 0; i < kTweens; ++i) {
        // Tween i starts after i frames and lasts 50 - i frames, so all of them end at frame 50:
        // the first runs for 50 frames, the last starts after 39 and runs for 11.
        tweens.scale(*popups[static_cast<std::size_t>(i)], glm::vec3(2.0f), {.duration = static_cast<float>(kTweens + 10 - i) / 60.0f});
        w.frame();
    }
    // Ten frames on, they end in one.
    const long before = acre_test::heapAllocations();
    // Forty frames have passed, so twenty more go beyond the common end at frame 50 and the window
    // includes the moment when all the tweens finish.
    w.run(20);
    EXPECT_EQ(acre_test::heapAllocations() - before, 0);
    // Reaching the full scale shows that the tweens did end inside the window.
    for (const auto* p : popups) EXPECT_EQ(p->localScale, glm::vec3(2.0f));
}

}  // namespace
