/*
 * Follows a Rigidbody through its life on an object with a box collider: added while the world
 * runs, pushed by a force, removed alone, and destroyed along with its object. Frames last one
 * physics step of 0.02 seconds, so expected speeds and heights can be worked out from the number
 * of frames and a gravity of 9.81.
 */
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/physics_test_support.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

using namespace acre_test;

namespace {

TEST(PhysicsRigidbody, AddedAtRunTimeFallsAndComesToRestOnTheGround) {
    TestWorld w;
    w.load([](engine::Scene& s) {
        addFloor(s);
        addBox(s, "Item", {0.3f, 3, 0}, {0.5f, 0.5f, 0.5f});
    });
    w.run(5, kStep);
    engine::SceneObject& item = w.find("Item");
    EXPECT_FLOAT_EQ(item.position().y, 3.0f) << "a collider alone stays put";

    auto& rb = item.addComponent<engine::Rigidbody>();
    w.run(10, kStep);
    // Ten steps make 0.2 seconds, enough for a speed of about 1.96 and a drop of about 0.2.
    EXPECT_LT(item.position().y, 2.9f);
    EXPECT_LT(rb.velocity().y, -1.0f);

    w.run(150, kStep);
    // Resting height is half the box's size above the floor at y = 0.
    EXPECT_NEAR(item.position().y, 0.25f, 0.02f);
    EXPECT_NEAR(item.position().x, 0.3f, 0.02f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 0.05f);
}

TEST(PhysicsRigidbody, AForceActsForOneStepOnly) {
    TestWorld w;
    engine::Rigidbody* rb = nullptr;
    w.load([&](engine::Scene& s) {
        engine::SceneObject& o = addBox(s, "Item", {0, 10, 0}, {0.5f, 0.5f, 0.5f});
        rb = &o.addComponent<engine::Rigidbody>();
        rb->mass = 2.0f;
    });
    // The force is given before the collider the body will use is enabled, as a drop does.
    rb->object().getComponent<engine::BoxCollider>()->setEnabled(false);
    rb->addForce({0, 600, 0});
    rb->object().getComponent<engine::BoxCollider>()->setEnabled(true);
    w.run(1, kStep);
    // Force over mass less gravity, for one step: (300 - 9.81) * 0.02 = 5.80. The next step may
    // only take off gravity's 0.196; a force still acting would add another 5.80.
    const float afterPush = (600.0f / 2.0f - 9.81f) * 0.02f;
    EXPECT_NEAR(rb->velocity().y, afterPush, 1e-3f);
    w.run(1, kStep);
    EXPECT_NEAR(rb->velocity().y, afterPush - 9.81f * 0.02f, 1e-3f);
}

TEST(PhysicsRigidbody, RemovedWithItsComponentLeavingTheColliderStatic) {
    TestWorld w;
    w.load([](engine::Scene& s) {
        addFloor(s);
        addBox(s, "Item", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    });
    engine::SceneObject& item = w.find("Item");
    auto& rb = item.addComponent<engine::Rigidbody>();
    w.run(20, kStep);
    ASSERT_LT(item.position().y, 2.9f);
    w.scene().destroy(rb);
    w.run(1, kStep);  // removal happens at the end of this frame
    // Read after the frame that carries out the removal, since the body may still move during it.
    const float y = item.position().y;
    w.run(20, kStep);
    EXPECT_FLOAT_EQ(item.position().y, y);
    const auto hit = engine::PhysicsWorld::of(w.scene()).raycast({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), &item) << "the collider stays in the world where the body left it";
    // The ray meets the top of the box, half its 0.5 height above the centre.
    EXPECT_NEAR(hit->point.y, y + 0.25f, 1e-3f);
}

TEST(PhysicsRigidbody, GoneWithItsObject) {
    TestWorld w;
    w.load([](engine::Scene& s) {
        addFloor(s);
        addBox(s, "Item", {0, 3, 0}, {0.5f, 0.5f, 0.5f}).addComponent<engine::Rigidbody>();
        addBox(s, "Other", {2, 3, 0}, {0.5f, 0.5f, 0.5f}).addComponent<engine::Rigidbody>();
    });
    w.run(5, kStep);
    // Destroyed in mid-fall, while the world still has a moving body to deal with.
    w.scene().destroy(w.find("Item"));
    w.run(30, kStep);
    EXPECT_EQ(w.scene().find("Item"), nullptr);
    // After 35 steps, 0.7 seconds, a free fall from 3 has come down to about 0.5, well under this
    // bound.
    EXPECT_LT(w.find("Other").position().y, 2.0f) << "the world steps on without it";
}

}  // namespace
