/*
 * Tweens a scene object's position, scale and rotation as well as plain variables, and compares
 * them with values worked out by hand at chosen times. The fixture loads a scene with one object
 * and takes that scene's TweenService. Tests that call run advance the service alone, without
 * frames, while the one about destroyed objects needs runtime.frame, because objects are freed at
 * the end of a frame. The easing curves are checked as plain functions, without a scene.
 */
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_service.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace {

using engine::LoopKind;
using engine::TweenService;
using engine::TweenSpec;

class Tweens : public ::testing::Test {
protected:
    Tweens() {
        runtime.registerScene("S", [](engine::Scene& s) { s.createObject("Box"); });
        runtime.loadSceneNow("S");
        box = runtime.scene()->find("Box");
        tweens = &TweenService::of(*runtime.scene());
    }
    // Advances the service alone by `seconds` in steps of 0.05.
    void run(double seconds) {
        // Rounding keeps a quotient that comes out just under a whole number from losing a step.
        // The times passed in are multiples of 0.05, so 0.25 gives 5 steps.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.05)); i < n; ++i) tweens->advance(0.05);
    }
    float x() const { return box->localPosition.x; }

    engine::Runtime runtime;
    // Points into the scene that runtime holds, as tweens does, so it is valid only until that
    // object is destroyed or the scene goes.
    engine::SceneObject* box = nullptr;
    TweenService* tweens = nullptr;
};

// The times in samples count from the start of the tween and have to rise, since the test runs
// only the gap between one and the next.
struct LoopCase {
    const char* what;
    int loops;
    LoopKind kind;
    std::vector<std::pair<double, float>> samples;  // elapsed seconds -> x
    bool runningAfter;
};

TEST_F(Tweens, LoopKindsAndCounts) {
    // One pass covers 10 units in a second. At 1.25 the second pass is a quarter done: restart
    // stands at 2.5, while yoyo is on its way back at 7.5. Incremental adds to the pass before, so
    // 1.5 gives 10 + 5 = 15. Counts 0 and 1 both play once.
    const std::vector<LoopCase> cases = {
        {"once (0)", 0, LoopKind::Restart, {{0.5, 5}, {1.0, 10}, {1.5, 10}}, false},
        {"once (1)", 1, LoopKind::Yoyo, {{0.5, 5}, {1.0, 10}, {1.5, 10}}, false},
        {"restart twice", 2, LoopKind::Restart, {{0.5, 5}, {1.25, 2.5}, {2.0, 10}}, false},
        {"yoyo twice", 2, LoopKind::Yoyo, {{0.5, 5}, {1.25, 7.5}, {2.0, 0}}, false},
        {"yoyo three times", 3, LoopKind::Yoyo, {{1.5, 5}, {2.25, 2.5}, {3.0, 10}}, false},
        {"incremental twice", 2, LoopKind::Incremental, {{0.5, 5}, {1.5, 15}, {2.5, 20}}, false},
        {"restart endless", -1, LoopKind::Restart, {{0.5, 5}, {5.25, 2.5}}, true},
        {"yoyo endless", -1, LoopKind::Yoyo, {{1.5, 5}, {3.75, 2.5}}, true},
    };
    for (const auto& c : cases) {
        box->localPosition = glm::vec3(0);
        // An endless tween from the case before would otherwise go on writing to the same
        // position.
        tweens->kill(*box);
        const auto id = tweens->localPosition(*box, glm::vec3(10, 0, 0), TweenSpec{.duration = 1.0f, .loops = c.loops, .loopKind = c.kind});
        double t = 0.0;
        for (const auto& [at, expected] : c.samples) {
            run(at - t);
            t = at;
            EXPECT_NEAR(x(), expected, 1e-3f) << c.what << " at " << at;
        }
        EXPECT_EQ(tweens->running(id), c.runningAfter) << c.what;
    }
}

TEST_F(Tweens, StartValueIsReadWhenTheDelayEnds) {
    bool done = false;
    tweens->localPosition(*box, glm::vec3(10, 0, 0), TweenSpec{.duration = 1.0f, .delay = 1.0f, .onComplete = [&] { done = true; }});
    run(0.5);
    EXPECT_EQ(x(), 0.0f);
    box->localPosition.x = 4.0f;  // moved during the delay
    // This makes 1.5 seconds in all, 0.5 of them after the delay, so x is halfway from 4 to 10, at
    // 7. A start read at the call would give 5.
    run(1.0);
    EXPECT_NEAR(x(), 7.0f, 1e-3f);
    run(0.5);
    EXPECT_NEAR(x(), 10.0f, 1e-5f);
    EXPECT_TRUE(done);
}

TEST_F(Tweens, DurationZeroAppliesAtOnceOrWhenItsDelayEnds) {
    tweens->scale(*box, glm::vec3(0), TweenSpec{.duration = 0.0f});
    EXPECT_EQ(box->localScale, glm::vec3(0));  // before any frame
    EXPECT_EQ(tweens->count(), 0u);
    tweens->scale(*box, glm::vec3(3), TweenSpec{.duration = 0.0f, .delay = 0.2f});
    // Two steps stay short of the 0.2 delay and four have to reach it, although neither 0.05 nor
    // 0.2 is exact in binary.
    run(0.1);
    EXPECT_EQ(box->localScale, glm::vec3(0));
    run(0.1);
    EXPECT_EQ(box->localScale, glm::vec3(3));
}

TEST_F(Tweens, PauseStopsAnObjectsTweensWhereTheyStand) {
    auto& other = runtime.scene()->createObject("Other");
    tweens->localPosition(*box, glm::vec3(10, 0, 0), TweenSpec{.duration = 1.0f});
    tweens->scale(*box, glm::vec3(2), TweenSpec{.duration = 1.0f});
    tweens->localPosition(other, glm::vec3(10, 0, 0), TweenSpec{.duration = 1.0f});
    run(0.5);
    tweens->pause(*box);
    run(0.5);
    EXPECT_NEAR(x(), 5.0f, 1e-3f);
    EXPECT_NEAR(box->localScale.x, 1.5f, 1e-3f);
    EXPECT_NEAR(other.localPosition.x, 10.0f, 1e-3f);  // another object's tween went on
    // Paused time does not count: x goes on from 5, and a quarter of a second brings it to 7.5.
    tweens->play(*box);
    run(0.25);
    EXPECT_NEAR(x(), 7.5f, 1e-3f);
    // With true the tween jumps to its target before it is removed, so x ends at 10 and not at
    // 7.5.
    tweens->kill(*box, true);
    EXPECT_EQ(x(), 10.0f);
    EXPECT_EQ(tweens->count(*box), 0u);
}

TEST_F(Tweens, RotationTakesTheShortestWay) {
    const glm::quat target = glm::angleAxis(glm::radians(270.0f), glm::vec3(0, 1, 0));  // = -90 degrees
    tweens->localRotation(*box, target, TweenSpec{.duration = 1.0f});
    run(0.5);
    const glm::quat halfway = glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value. The long way
    // round would stand at +135 degrees, half a turn from here, and give 0.
    EXPECT_NEAR(std::abs(glm::dot(box->localRotation, halfway)), 1.0f, 1e-4f);
}

TEST_F(Tweens, GenericSettersAndEasing) {
    glm::vec2 anchored{0.0f, 1000.0f};
    float opacity = 1.0f;
    tweens->vec2(*box, [&] { return anchored; }, [&](glm::vec2 v) { anchored = v; }, glm::vec2(0, -250),
                 TweenSpec{.duration = 1.0f});
    tweens->value(*box, [&] { return opacity; }, [&](float v) { opacity = v; }, 0.0f,
                  TweenSpec{.duration = 1.0f, .ease = engine::Ease::InQuad});
    // Halfway from 1000 to -250 is 375. InQuad turns 0.5 into 0.25, so opacity has covered a
    // quarter of the way from 1 to 0.
    run(0.5);
    EXPECT_NEAR(anchored.y, 375.0f, 1e-2f);
    EXPECT_NEAR(opacity, 0.75f, 1e-4f);
}

TEST_F(Tweens, ADestroyedObjectsTweensAreDropped) {
    bool completed = false;
    tweens->localPosition(*box, glm::vec3(10, 0, 0), TweenSpec{.duration = 1.0f, .onComplete = [&] { completed = true; }});
    auto& child = runtime.scene()->createObject("Child", box);
    // The child's tween has to go too, although only its parent is destroyed.
    tweens->scale(child, glm::vec3(2), TweenSpec{.duration = 1.0f});
    runtime.frame(0.1);
    runtime.scene()->destroy(*box);
    runtime.frame(0.1);  // freed at the end of this frame, child included
    EXPECT_EQ(tweens->count(), 0u);
    // Asks for more time than the tween had left, so one that had been kept would get its chance
    // to set completed.
    runtime.frame(2.0);
    EXPECT_FALSE(completed);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The cast relies on the Ease values counting up from 0 in the order of their names, without
    // gaps.
    for (std::size_t i = 0; i < engine::EnumNames<engine::Ease>::names.size(); ++i) {
        const auto e = static_cast<engine::Ease>(i);
        EXPECT_NEAR(engine::ease(e, 0.0f), 0.0f, 1e-6f) << engine::EnumNames<engine::Ease>::names[i];
        EXPECT_NEAR(engine::ease(e, 1.0f), 1.0f, 1e-6f) << engine::EnumNames<engine::Ease>::names[i];
        // Just inside the ends the curves are continuous.
        EXPECT_NEAR(engine::ease(e, 1e-4f), 0.0f, 0.02f) << engine::EnumNames<engine::Ease>::names[i];
        // The 0.02 leaves room for curves that are steep at their ends: over a step of 1e-4 it
        // allows a mean slope of 200.
        EXPECT_NEAR(engine::ease(e, 1.0f - 1e-4f), 1.0f, 0.02f) << engine::EnumNames<engine::Ease>::names[i];
    }
    // Worked out by hand: 1 - 0.5 * 0.5 = 0.75 for OutQuad, and 4 * 0.25 * 0.25 * 0.25 = 0.0625
    // for the first half of InOutCubic.
    EXPECT_NEAR(engine::ease(engine::Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(engine::ease(engine::Ease::InOutCubic, 0.25f), 0.0625f, 1e-6f);
    EXPECT_NEAR(engine::ease(engine::Ease::OutBounce, 0.5f), 0.765625f, 1e-5f);
    EXPECT_LT(engine::ease(engine::Ease::InBack, 0.3f), 0.0f);  // backs off first
}

}  // namespace
