/*
 * Plays a TweenAnimationSystem on an item and checks where its position, rotation and scale stand
 * at chosen moments. The fixture's load builds the item inactive and fills in the component's
 * fields, so switching the item on starts the tweens and switching it off stops them. The tests
 * step the world by frames or up to a clock time, then read the transform or count the tweens that
 * the scene's TweenService holds for the item.
 */
#include "engine/content/euler_angles.h"
#include "engine/tween/tween_service.h"
#include "game/presentation/tween_animation_system.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using acre_test::TestWorld;

struct TweenPlayer : ::testing::Test {
    TestWorld world;
    game::TweenAnimationSystem* player = nullptr;
    engine::SceneObject* item = nullptr;

    // An item under a parent at (10, 0, 0), so world and local positions differ.
    void load(const std::function<void(game::TweenAnimationSystem&)>& configure) {
        world.load([&](engine::Scene& s) {
            auto& parent = s.createObject("Parent");
            parent.localPosition = {10.0f, 0.0f, 0.0f};
            item = &s.createObject("Item", &parent);
            // The item is inactive before the component is added, so nothing can start from
            // default fields before configure has set them.
            item->setActive(false);
            player = &item->addComponent<game::TweenAnimationSystem>();
            configure(*player);
        });
        world.frame();
    }
    std::size_t tweens() { return engine::TweenService::of(world.scene()).count(*item); }
};

TEST_F(TweenPlayer, WithEveryPartOffEnablingDoesNothing) {
    load([](game::TweenAnimationSystem&) {});
    item->setActive(true);
    world.run(90);
    EXPECT_EQ(tweens(), 0u);
    EXPECT_EQ(item->localPosition, glm::vec3(0.0f));
    EXPECT_EQ(item->localScale, glm::vec3(1.0f));
}

TEST_F(TweenPlayer, PlaysEachEnabledPartToItsTarget) {
    struct Case {
        bool local;
        glm::vec3 worldAtEnd;
    };
    // One Movement, two meanings: as a world target the item ends at (1, 2, 3), as a local one at
    // (11, 2, 3), because the parent stands at x = 10.
    for (const Case c : {Case{false, {1.0f, 2.0f, 3.0f}}, Case{true, {11.0f, 2.0f, 3.0f}}}) {
        load([&](game::TweenAnimationSystem& p) {
            p.Movement = {1.0f, 2.0f, 3.0f};
            p.enablePositionAnimation = true;
            p.localPosition = c.local;
            // The speed fields act as durations in seconds. With the 0.25 delay the position
            // arrives at 0.75, while rotation and scale are done at 0.5.
            p.positionSpeed = 0.5f;
            p.positionDelay = 0.25f;
            p.Rotation_ = {0.0f, 90.0f, 0.0f};
            p.enableRotationAnimation = true;
            p.localRotation = true;
            p.rotationSpeed = 0.5f;
            p.Scale = {2.0f, 2.0f, 2.0f};
            p.enableScaleAnimation = true;
            p.scaleSpeed = 0.5f;
        });
        // Times count from here, since load has already run a frame and the second case follows
        // the first in the same world.
        const double t0 = world.runtime.clock.time;
        item->setActive(true);
        world.runUntil(t0 + 0.25);
        EXPECT_EQ(item->position(), glm::vec3(10.0f, 0.0f, 0.0f)) << "the position waits for its delay";
        // The scale has no delay, so half of its 0.5 seconds have passed and it is half way from 1
        // to 2. The tolerance allows for frames that miss the exact instant.
        EXPECT_NEAR(item->localScale.x, 1.5f, 0.02f);
        world.runUntil(t0 + 0.8);
        EXPECT_NEAR(glm::distance(item->position(), c.worldAtEnd), 0.0f, 1e-4f) << "local " << c.local;
        EXPECT_EQ(item->localScale, glm::vec3(2.0f));
        const glm::quat want = engine::quatFromEulerDegrees({0.0f, 90.0f, 0.0f});
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(item->localRotation, want)), 1.0f, 1e-4f);
    }
}

TEST_F(TweenPlayer, DisablingStopsWhereItStandsAndReEnablingDoesNotPileUp) {
    load([](game::TweenAnimationSystem& p) {
        p.Movement = {0.0f, 4.0f, 0.0f};
        p.enablePositionAnimation = true;
        p.localPosition = true;
        p.positionSpeed = 1.0f;
        p.positionLoop = -1;  // yoyo without end
    });
    // Every round stops an endless loop part of the way. Tweens that were not dropped would add up
    // to five.
    for (int round = 0; round < 5; ++round) {
        item->setActive(true);
        world.run(15);
        item->setActive(false);
    }
    const glm::vec3 stopped = item->localPosition;
    world.run(30);
    EXPECT_EQ(item->localPosition, stopped);
    EXPECT_EQ(tweens(), 0u) << "stopped loops are dropped, not kept paused";

    // Started through a scene binding.
    item->setActive(true);
    // After six activations in all there is one position tween, so each start begins from an empty
    // count.
    EXPECT_EQ(tweens(), 1u);
    item->sendMessage("StopAnimation");
    EXPECT_EQ(tweens(), 0u);
    item->sendMessage("PlayAnimation");
    EXPECT_EQ(tweens(), 1u);
}

TEST_F(TweenPlayer, YoyoLoopComesBackToTheStart) {
    load([](game::TweenAnimationSystem& p) {
        p.Movement = {0.0f, 4.0f, 0.0f};
        p.enablePositionAnimation = true;
        p.localPosition = true;
        p.positionSpeed = 0.5f;
        // Each loop is one leg of 0.5 seconds: up to 4 at 0.5, then back to 0 at 1.0. Reading at
        // 1.1 leaves room for the last frame.
        p.positionLoop = 2;
    });
    const double t0 = world.runtime.clock.time;
    item->setActive(true);
    world.runUntil(t0 + 0.5);
    EXPECT_NEAR(item->localPosition.y, 4.0f, 1e-4f);
    world.runUntil(t0 + 1.1);
    EXPECT_NEAR(item->localPosition.y, 0.0f, 1e-4f);
}

}  // namespace
