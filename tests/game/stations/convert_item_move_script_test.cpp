/*
 * Drives converted items through a simulated world and checks how they fly, land and can be
 * collected. The tests take the next item from the pool, raise the spawn event with a path, and
 * step the physics until the item's state changes. A station passed with the event makes the item
 * rest at the path's end, while a null station makes it a drop that gets a body and falls. The
 * last test interrupts a fall by hiding the item and by handing it out again.
 */
#include "game/stations/convert_item_move_script.h"

#include "engine/physics/rigidbody.h"
#include "game/economy/pool_world.h"
#include "game/economy/pooling_script.h"
#include "game/stations/spend_and_get_food_trigger_script.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using acre_test::PoolWorld;
using game::ConvertItemMoveScript;
using game::PoolingScript;

constexpr double kStep = PoolWorld::kStep;

struct Food {
    engine::SceneObject* object;
    ConvertItemMoveScript* move;
};

// Reads the item at the pool's current index without moving that index on, so it has to be called
// before the spawn event is raised for the result to be the item handed out.
Food next(PoolWorld& w) {
    auto* c = w.pooling[1]->convertResource;
    engine::SceneObject* o = c->ConvertResourcesStoreObject[static_cast<std::size_t>(c->ConvertResourcesIndexCount)];
    return {o, o->getComponent<ConvertItemMoveScript>()};
}

// A body kept switched off between falls is no body.
bool hasBody(const Food& f) {
    const auto* rb = f.object->getComponent<engine::Rigidbody>();
    return rb && rb->enabled();
}

// With a single converted item in the pool, a second hand-out has to reuse the same object, which
// keeps a Food taken earlier valid for the checks after it.
acre_test::PoolSizes oneFood() {
    acre_test::PoolSizes sizes;
    sizes.converted = 1;
    return sizes;
}

TEST(ConvertedItem, AStationItemFliesItsSlotPathAndRestsThereCollectableEveryTimeItIsHandedOut) {
    PoolWorld w(oneFood());
    game::SpendAndGetFoodTriggerScript* station = nullptr;
    w.load("World1", [&](engine::Scene& s) {
        station = &s.createObject("Station").addComponent<game::SpendAndGetFoodTriggerScript>();
    });
    auto slot = PoolWorld::line(w.scene(), "Slot", 3, {3.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.5f});
    const std::vector<engine::SceneObject*> slotBefore = slot;

    // The second round shows that the colliders, body and flight state left by the first flight do
    // not leak into the next one.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Food f = next(w);
        f.object->setActive(false);  // eaten: back in the pool
        PoolingScript::ConvertResourceSpawnFunction.raise(1, slot[0], slot, station);
        EXPECT_EQ(station->TempObjectStore.back(), f.object);
        EXPECT_TRUE(f.move->MoveCheck);
        EXPECT_EQ(f.move->Counter, 1);
        EXPECT_FALSE(f.move->boxcollider->enabled());
        EXPECT_FALSE(f.move->boxcolliderTrigger->enabled());

        bool sawMiddle = false;
        const int steps = w.stepUntil([&] {
            // The flag stays true once set, because the item is near the middle point for just a
            // few steps of the flight.
            sawMiddle = sawMiddle || glm::distance(f.object->position(), slot[1]->position()) < 0.06f;
            return !f.move->MoveCheck;
        });
        ASSERT_LT(steps, 1000);
        EXPECT_TRUE(sawMiddle);
        // 150 steps of 0.02 s are 3 s, longer than the 2 s a drop keeps its body, so a fall
        // started by mistake would show in the position.
        w.world.run(150, kStep);
        EXPECT_LT(glm::distance(f.object->position(), slot[2]->position()), 0.05f) << "lies still at the slot's end";
        EXPECT_TRUE(f.move->boxcolliderTrigger->enabled());
        EXPECT_FALSE(f.move->boxcollider->enabled());
        EXPECT_FALSE(hasBody(f));
        EXPECT_EQ(slot, slotBefore) << "the slot's way points are only read";
    }
}

TEST(ConvertedItem, ADropFliesThenIsThrownUpFallsAndAfterTwoSecondsLiesCollectableWithoutABody) {
    for (std::uint64_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        PoolWorld w;
        // Seeded before loading, so that the random draws from there on repeat for each seed.
        w.world.runtime.random.seed(seed);
        w.load();
        auto path = PoolWorld::line(w.scene(), "Drop", 2, {0.0f, 1.0f, 0.0f}, {1.0f, 0.5f, 0.0f});
        Food f = next(w);
        PoolingScript::ConvertResourceSpawnFunction.raise(1, path[0], path, nullptr);
        // A drop gets its body in the step that ends its flight, so a non-null body marks that
        // moment, with the item still at the last way point.
        ASSERT_LT(w.stepUntil([&] { return f.move->rigidbody() != nullptr; }), 1000);
        EXPECT_LT(glm::distance(f.object->position(), path[1]->position()), 0.05f);
        EXPECT_TRUE(f.move->boxcollider->enabled());
        EXPECT_TRUE(f.move->boxcolliderTrigger->enabled());

        // The step that ended the flight also pushed: force (1..9, 20..49, 1..9) on a body of
        // mass 1 for 0.02 s, with gravity.
        const glm::vec3 v = f.move->rigidbody()->velocity();
        // Gravity takes 9.81 * 0.02 = 0.196 off the upward speed in that step. The limits for y
        // are therefore 0.4 - 0.196 = 0.204 and 0.98 - 0.196 = 0.784, and for x and z 0.02 and
        // 0.18, each widened by a small tolerance.
        const float g = 9.81f * static_cast<float>(kStep);
        EXPECT_GE(v.x, 1.0f * kStep - 1e-3f);
        EXPECT_LE(v.x, 9.0f * kStep + 1e-3f);
        EXPECT_GE(v.z, 1.0f * kStep - 1e-3f);
        EXPECT_LE(v.z, 9.0f * kStep + 1e-3f);
        EXPECT_GE(v.y, 20.0f * kStep - g - 0.01f);
        EXPECT_LE(v.y, 49.0f * kStep - g + 0.01f);

        w.world.run(60, kStep);
        EXPECT_TRUE(hasBody(f)) << "still falling before 2 seconds";
        // 60 steps reach 1.2 s and these 45 reach 2.1 s, so the two checks lie on either side of
        // the 2 s limit.
        w.world.run(45, kStep);
        EXPECT_FALSE(hasBody(f));
        EXPECT_FALSE(f.move->boxcollider->enabled());
        EXPECT_TRUE(f.move->boxcolliderTrigger->enabled()) << "can still be picked up";
        EXPECT_NEAR(f.object->position().y, 0.2f, 0.1f) << "fell onto the floor";
    }
}

TEST(ConvertedItem, AnEmptyPathFallsAtOnceWhereThePoolPutIt) {
    PoolWorld w;
    w.load();
    auto& at = w.scene().createObject("At");
    at.localPosition = {2.0f, 2.0f, 2.0f};
    Food f = next(w);
    PoolingScript::ConvertResourceSpawnFunction.raise(1, &at, {}, nullptr);
    w.world.frame(kStep);
    ASSERT_NE(f.move->rigidbody(), nullptr);
    w.world.run(60, kStep);
    EXPECT_LT(f.object->position().y, 1.0f);
    EXPECT_NEAR(f.object->position().x, 2.0f, 0.5f);
}

TEST(ConvertedItem, HiddenOrHandedOutAgainMidFallItLeavesNoBodyBehindAndFliesAnew) {
    PoolWorld w(oneFood());
    w.load();
    auto path = PoolWorld::line(w.scene(), "Drop", 2, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    Food f = next(w);
    PoolingScript::ConvertResourceSpawnFunction.raise(1, path[0], path, nullptr);
    w.stepUntil([&] { return f.move->rigidbody() != nullptr; });
    w.world.run(10, kStep);

    f.object->setActive(false);  // picked up while falling
    w.world.frame(kStep);
    EXPECT_FALSE(hasBody(f));
    EXPECT_FALSE(f.move->boxcollider->enabled());

    // Falling again, and handed out for a station slot while still shown.
    PoolingScript::ConvertResourceSpawnFunction.raise(1, path[0], path, nullptr);
    w.stepUntil([&] { return f.move->rigidbody() != nullptr; });
    // 0.4 s into the fall the body is still there, so the hand-out below has to remove it at once;
    // the checks after it run without a frame in between.
    w.world.run(20, kStep);
    auto slot = PoolWorld::line(w.scene(), "Slot", 2, {-4.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    auto& station = w.scene().createObject("Station").addComponent<game::SpendAndGetFoodTriggerScript>();
    PoolingScript::ConvertResourceSpawnFunction.raise(1, slot[0], slot, &station);
    EXPECT_TRUE(f.move->MoveCheck) << "the new hand-out starts a new flight";
    EXPECT_EQ(f.move->rigidbody(), nullptr);
    EXPECT_FALSE(f.move->boxcollider->enabled());
    ASSERT_LT(w.stepUntil([&] { return !f.move->MoveCheck; }), 1000);
    // 2.4 s outlast the 2 s of a fall, so anything left over from the interrupted one would have
    // moved the item by now.
    w.world.run(120, kStep);
    EXPECT_LT(glm::distance(f.object->position(), slot[1]->position()), 0.05f) << "rests at the slot, no fall";
    EXPECT_FALSE(hasBody(f));
}

}  // namespace
