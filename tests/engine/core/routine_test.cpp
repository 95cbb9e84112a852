/*
 * Runs coroutines on components and checks when they resume and what stops them. RoutineWorld
 * loads a scene with two owners and a frame hook; the tests start routines on the owners, advance
 * the world by frames or up to a time, and compare frame numbers or journal lines. A routine runs
 * inside startRoutine up to its first wait, and later resumes come from the world's frames, so
 * marks made before any frame belong to the start itself.
 */
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using acre_test::FrameHook;
using acre_test::Journal;
using acre_test::TestWorld;
using Lines = std::vector<std::string>;

class Owner : public engine::Component {};

// Both owners sit on one object, so a stop that touches just one of them shows that routines are
// kept per component, not per object.
struct RoutineWorld {
    TestWorld world;
    Owner* owner = nullptr;
    Owner* other = nullptr;
    FrameHook* hook = nullptr;
    RoutineWorld() {
        world.load([this](engine::Scene& s) {
            auto& o = s.createObject("owner");
            owner = &o.addComponent<Owner>();
            other = &o.addComponent<Owner>();
            hook = &s.createObject("hook").addComponent<FrameHook>();
        });
    }
    std::uint64_t frame() const { return world.runtime.clock.frameCount; }
};

// The count comes by pointer because it must be read after the wait, not when the routine starts.
// Both targets have to outlive the routine.
engine::Routine waitThenMark(double seconds, const std::uint64_t* frameCount, std::uint64_t& resumedOn) {
    co_await engine::waitSeconds(seconds);
    resumedOn = *frameCount;
}

TEST(Routine, AWaitResumesOnTheFirstFrameAtOrPastItsEndAndNeverOnTheFrameItBegan) {
    struct Case {
        double frameTime, timeScale, wait;
        std::uint64_t frame;
    };
    // The last number is the frame expected to resume. With 0.1 s frames a 0.25 s wait is still
    // short at 0.2 and ends at 0.3, on frame 3; at half time scale each 1/60 s frame adds 1/120 s,
    // so 0.5 s takes 60 frames.
    const Case cases[] = {
        {1.0 / 60, 1.0, 0.5, 30},  // 30 × 1/60 sums a hair short of 0.5 and still counts
        {1.0 / 60, 1.0, 1.0, 60},
        {1.0 / 60, 0.5, 0.5, 60},  // scaled time
        {0.1, 1.0, 0.25, 3},
        {1.0 / 60, 1.0, 0.0, 1},
        {1.0 / 60, 1.0, 0.001, 1},
    };
    for (const Case& c : cases) {
        RoutineWorld w;
        w.world.runtime.clock.timeScale = c.timeScale;
        std::uint64_t resumedOn = 0;
        w.owner->startRoutine(waitThenMark(c.wait, &w.world.runtime.clock.frameCount, resumedOn));
        // Five spare frames let a late resume show up as a wrong number instead of a zero.
        w.world.run(static_cast<int>(c.frame) + 5, c.frameTime);
        EXPECT_EQ(resumedOn, c.frame) << "wait " << c.wait << " at frame time " << c.frameTime << " scale "
                                      << c.timeScale;
    }

    // Started from a per-frame call, which comes before the routines of the same frame.
    RoutineWorld w;
    std::uint64_t startedOn = 0, zeroResumedOn = 0, nextResumedOn = 0;
    auto next = [](const std::uint64_t* f, std::uint64_t& on) -> engine::Routine {
        co_await engine::nextFrame();
        on = *f;
    };
    w.hook->frame = [&] {
        // Frame counts are above zero here, so startedOn also serves as the flag that keeps later
        // frames from starting the routines again.
        if (startedOn) return;
        startedOn = w.frame();
        w.owner->startRoutine(waitThenMark(0.0, &w.world.runtime.clock.frameCount, zeroResumedOn));
        w.owner->startRoutine(next(&w.world.runtime.clock.frameCount, nextResumedOn));
    };
    w.world.run(4);
    EXPECT_EQ(zeroResumedOn, startedOn + 1);
    EXPECT_EQ(nextResumedOn, startedOn + 1);
}

engine::Routine ticker(Journal& j, std::string name) {
    for (int i = 0;; ++i) {
        j.add(name + std::to_string(i));
        co_await engine::waitSeconds(0.1);
    }
}

TEST(Routine, StopByNameByHandleAndAllTouchOnlyWhatTheyName) {
    RoutineWorld w;
    Journal j;
    w.owner->startRoutine("tick", ticker(j, "a"));
    w.owner->startRoutine("tick", ticker(j, "b"));  // same name, same owner
    auto c = w.owner->startRoutine("other", ticker(j, "c"));
    w.other->startRoutine("tick", ticker(j, "d"));  // same name, another owner
    auto e = w.other->startRoutine("e", ticker(j, "e"));
    EXPECT_EQ(j.lines, (Lines{"a0", "b0", "c0", "d0", "e0"}));
    j.clear();

    // Three frames of 1/60 s make 0.05 s, half of the 0.1 s wait, so a and b are stopped while
    // suspended and never write a1 or b1.
    w.world.run(3);  // mid-wait
    w.owner->stopRoutine("tick");
    w.world.runUntil(0.11);
    EXPECT_EQ(j.lines, (Lines{"c1", "d1", "e1"}));
    j.clear();

    w.other->stopRoutine(e);
    EXPECT_FALSE(w.world.scene().routines().running(e));
    EXPECT_TRUE(w.world.scene().routines().running(c));
    w.world.runUntil(0.21);
    EXPECT_EQ(j.lines, (Lines{"c2", "d2"}));
    j.clear();

    w.owner->stopAllRoutines();
    w.other->stopRoutine(e);  // a stopped handle again changes nothing
    w.world.runUntil(0.31);
    EXPECT_EQ(j.lines, (Lines{"d3"}));
    EXPECT_EQ(w.world.scene().routines().count(w.owner), 0u);
}

TEST(Routine, AStartedRoutineRunsAtOnceUpToItsFirstWaitEvenFromInsideAnother) {
    RoutineWorld w;
    Journal j;
    auto inner = [](Journal& jj) -> engine::Routine {
        jj.add("inner before wait");
        co_await engine::nextFrame();
        jj.add("inner after wait");
    };
    // The coroutine reads w through the lambda object, so outer has to stay alive until the
    // routine ends; a temporary lambda with captures would be gone after the first wait.
    auto outer = [&](Journal& jj) -> engine::Routine {
        co_await engine::nextFrame();
        jj.add("outer starts inner");
        w.other->startRoutine(inner(jj));
        jj.add("outer goes on");
    };
    w.owner->startRoutine(outer(j));
    EXPECT_TRUE(j.lines.empty());
    w.world.frame();
    EXPECT_EQ(j.lines, (Lines{"outer starts inner", "inner before wait", "outer goes on"}));
    // The inner routine began its wait during the last frame, so this is the first one that may
    // resume it.
    w.world.frame();
    EXPECT_EQ(j.lines.back(), "inner after wait");
    EXPECT_EQ(w.world.scene().routines().size(), 0u) << "finished routines are dropped";
}

TEST(Routine, ARoutineThatStopsItselfRunsToItsNextWaitAndNoFurther) {
    RoutineWorld w;
    Journal j;
    auto selfStop = [](Owner& o, Journal& jj) -> engine::Routine {
        co_await engine::nextFrame();
        o.object().setActive(false);  // stops every routine of the object, this one included
        jj.add("after deactivation");
        co_await engine::nextFrame();
        jj.add("never");
    };
    w.owner->startRoutine("self", selfStop(*w.owner, j));
    w.world.run(3);
    // Stopping does not cut the running code short: the line after setActive is still written, and
    // the wait that follows is never resumed.
    EXPECT_EQ(j.lines, (Lines{"after deactivation"}));
    EXPECT_EQ(w.world.scene().routines().size(), 0u);
}

}  // namespace
