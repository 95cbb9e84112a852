/*
 * Checks engine::convexShapesTouch, first on named pairs of boxes, capsules and spheres placed
 * just inside or just outside contact, then on random boxes against Bullet's GJK distance. Each
 * named pair is also asked with its shapes swapped, since the answer must not depend on their
 * order. The calls pass a tolerance of 0.001, so shapes with a smaller gap than that still count
 * as touching.
 */
#include "engine/physics/shape_overlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <random>

namespace {

btTransform at(float x, float y, float z, const btQuaternion& q = btQuaternion::getIdentity()) {
    return btTransform(q, btVector3(x, y, z));
}

TEST(PhysicsShapeOverlap, TellsTouchingShapesFromSeparateOnes) {
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    btCapsuleShape capsule(0.5f, 1.0f);  // reaches 1 above and below its centre
    btSphereShape sphere(0.25f);
    // Turned by 45 degrees, the unit box reaches 0.707 along x instead of 0.5, so it meets the
    // other box's face when the centres are closer than 1.207. The cases at 1.15 and 1.25 lie on
    // either side.
    const btQuaternion turned(btVector3(0, 1, 0), SIMD_PI / 4);
    struct Case {
        const char* name;
        // Refers to the shapes declared above, which have to outlive the table.
        const btConvexShape& a;
        btTransform ta;
        const btConvexShape& b;
        btTransform tb;
        bool touch;
    } cases[] = {
        {"boxes overlapping", box, at(0, 0, 0), box, at(0.9f, 0, 0), true},
        {"boxes face to face, a hair apart", box, at(0, 0, 0), box, at(1.0005f, 0, 0), true},
        {"boxes apart", box, at(0, 0, 0), box, at(1.05f, 0, 0), false},
        {"turned box's corner short of a face", box, at(0, 0, 0), box, at(1.25f, 0, 0, turned), false},
        {"turned box's corner in a face", box, at(0, 0, 0), box, at(1.15f, 0, 0, turned), true},
        {"capsule end on a box top", capsule, at(0.2f, 1.49f, 0), box, at(0, 0, 0), true},
        {"capsule above a box", capsule, at(0.2f, 1.55f, 0), box, at(0, 0, 0), false},
        {"capsule side past a box corner", capsule, at(0.9f, 0, 0.9f), box, at(0, 0, 0), false},
        {"sphere in a capsule's side", sphere, at(0.7f, 0.3f, 0), capsule, at(0, 0, 0), true},
        {"sphere beside a capsule", sphere, at(0.8f, 0.3f, 0), capsule, at(0, 0, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::convexShapesTouch(c.a, c.ta, c.b, c.tb, 1e-3f), c.touch) << c.name;
        EXPECT_EQ(engine::convexShapesTouch(c.b, c.tb, c.a, c.ta, 1e-3f), c.touch) << c.name << ", swapped";
    }
}

// Boxes take the separating-axis path; GJK on margin-free boxes is the reference.
TEST(PhysicsShapeOverlap, BoxesAgreeWithGjkWhateverTheirTurn) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    int touching = 0, apart = 0;
    for (int k = 0; k < 400; ++k) {
        // Half extents between 0.2 and 0.7, so no box degenerates to a plate.
        btBoxShape a(btVector3(0.2f + 0.5f * std::abs(u(rng)), 0.2f + 0.5f * std::abs(u(rng)), 0.2f + 0.5f * std::abs(u(rng))));
        btBoxShape b(btVector3(0.2f + 0.5f * std::abs(u(rng)), 0.2f + 0.5f * std::abs(u(rng)), 0.2f + 0.5f * std::abs(u(rng))));
        // The GJK query leaves margins out, so with a margin left on it would measure a smaller
        // box than the one under test.
        a.setMargin(0.0f);
        b.setMargin(0.0f);
        const btTransform ta(btQuaternion(btVector3(u(rng), u(rng), u(rng)).normalized(), 3.0f * u(rng)),
                             btVector3(u(rng), u(rng), u(rng)));
        const btTransform tb(btQuaternion(btVector3(u(rng), u(rng), u(rng)).normalized(), 3.0f * u(rng)),
                             btVector3(u(rng), u(rng), u(rng)) * 1.5f);
        btGjkEpaSolver2::sResults r;
        // False means that the boxes overlap, and then the distance is not looked at.
        const bool separated = btGjkEpaSolver2::Distance(&a, ta, &b, tb, btVector3(1, 0, 0), r);
        // Keeps the 0.001 tolerance out of the comparison: a gap of 0.0005 is separate to GJK but
        // touching to convexShapesTouch.
        if (separated && r.distance < 0.01f) continue;  // too close to call
        const bool touch = engine::convexShapesTouch(a, ta, b, tb, 1e-3f);
        EXPECT_EQ(touch, !separated) << "case " << k;
        (touch ? touching : apart)++;
    }
    // Both answers must turn up often enough, or a function that returned the same one each time
    // could pass.
    EXPECT_GT(touching, 50);
    EXPECT_GT(apart, 50);
}

}  // namespace
