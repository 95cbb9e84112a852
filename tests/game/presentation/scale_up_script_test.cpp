/*
 * Checks the pop-in effect: a request raised on a static event makes a box appear after a delay,
 * grow to a peak and settle at an end scale. The component that answers sits on a different
 * object, the popper, and runs one routine for each request. Since the event is static and
 * outlives the scene, the fixture also checks that no handler is left on it.
 */
#include "engine/tween/tween_service.h"
#include "game/core/delegate_script.h"
#include "game/presentation/scale_up_script.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include <memory>

namespace {

using acre_test::TestWorld;
using game::DelegateScript;

struct PopIn : ::testing::Test {
    // Held by pointer so that TearDown can destroy the world first and look at the event's
    // handlers afterwards.
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();
    game::ScaleUpScript* popper = nullptr;
    engine::SceneObject* box = nullptr;

    void SetUp() override {
        world->load([this](engine::Scene& s) {
            popper = &s.createObject("Popper").addComponent<game::ScaleUpScript>();
            box = &s.createObject("Box");
            box->setActive(false);
            box->localScale = glm::vec3(0.0f);
        });
        world->frame();
    }
    void TearDown() override {
        world.reset();
        EXPECT_TRUE(DelegateScript::scaleup.empty()) << "a handler outlived its scene";
    }
    // The position of 9 is far from where the box stands, so a popper that used it would be
    // noticed.
    void request(float delay, glm::vec3 up, glm::vec3 down, float duration) {
        DelegateScript::scaleup.raise(box, delay, glm::vec3(9.0f), up, down, duration);
    }
};

TEST_F(PopIn, ShowsAfterTheDelayThenPeaksThenSettles) {
    const double t0 = world->runtime.clock.time;
    // Due to show at 0.5 s, peak at 0.5 + 0.15 = 0.65 s and settle at 0.8 s.
    request(0.5f, {1.1f, 1.3f, 1.1f}, {1.0f, 1.0f, 1.0f}, 0.15f);

    world->runUntil(t0 + 0.5 - TestWorld::kFrame);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(box->localScale, glm::vec3(0.0f)) << "nothing moves before the delay";
    EXPECT_EQ(box->localPosition, glm::vec3(0.0f)) << "the start position is not used";
    world->runUntil(t0 + 0.5);
    EXPECT_TRUE(box->activeSelf());

    // Within one frame of the peak and then exactly on the end value.
    world->runUntil(t0 + 0.65);
    EXPECT_NEAR(box->localScale.y, 1.3f, 0.04f);
    EXPECT_NEAR(box->localScale.x, 1.1f, 0.02f);
    world->runUntil(t0 + 0.8);
    EXPECT_EQ(box->localScale, glm::vec3(1.0f));
    world->run(10);
    EXPECT_EQ(box->localScale, glm::vec3(1.0f));
}

TEST_F(PopIn, ZeroEndScaleHidesByShrinkingAndRequestsOverlap) {
    box->setActive(true);
    box->localScale = glm::vec3(1.0f);
    request(0.0f, {1.2f, 1.2f, 1.2f}, {0.0f, 0.0f, 0.0f}, 0.1f);
    request(0.05f, {1.2f, 1.2f, 1.2f}, {0.0f, 0.0f, 0.0f}, 0.1f);
    EXPECT_EQ(world->scene().routines().count(popper), 2u) << "one routine per request, on the popper";
    // The requests end at about 0.2 s and 0.25 s, so both are over by now.
    world->runUntil(world->runtime.clock.time + 0.5);
    EXPECT_EQ(box->localScale, glm::vec3(0.0f));
    EXPECT_TRUE(box->activeSelf()) << "shrunk to nothing, not deactivated";
}

TEST_F(PopIn, WithoutAnEnabledPopperTheObjectStaysHidden) {
    popper->setEnabled(false);
    request(0.0f, {1.1f, 1.1f, 1.1f}, {1.0f, 1.0f, 1.0f}, 0.1f);
    world->run(30);
    EXPECT_FALSE(box->activeSelf());

    popper->setEnabled(true);
    request(0.0f, {1.1f, 1.1f, 1.1f}, {1.0f, 1.0f, 1.0f}, 0.1f);
    EXPECT_EQ(DelegateScript::scaleup.size(), 1u) << "re-enabling subscribes once";
    world->run(30);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(box->localScale, glm::vec3(1.0f));
}

}  // namespace
