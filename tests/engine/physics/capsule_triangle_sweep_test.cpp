/*
 * Checks engine::sweepCapsuleTriangle in two ways. A table of hand-worked sweeps against one fixed
 * triangle pins the fraction, normal and point of the first contact with a face, an edge or a
 * corner, along with sweeps that must report no hit. A random test then compares the fraction with
 * a slow reference: axisDistance asks Bullet how far the axis is from the triangle at many times
 * along the motion, and bisection narrows down the first time that distance drops to the radius.
 * In both, equal axis ends stand for a sphere.
 */
#include "engine/physics/capsule_triangle_sweep.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

namespace {

using glm::vec3;

// One triangle in the y = 0 plane: corners at the origin, (2, 0, 0) and (0, 0, 2).
const vec3 kT0(0, 0, 0), kT1(2, 0, 0), kT2(0, 0, 2);

struct SweepCase {
    const char* name;
    vec3 a, b;  // capsule axis; equal for a sphere
    vec3 motion;
    float limit;
    // Empty when no hit is expected, and then normal and point are not read. Otherwise it is the
    // part of the motion travelled at contact: 1.5 of 3 units gives 0.5.
    std::optional<float> fraction;
    vec3 normal;
    vec3 point;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SweepCase.
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class CapsuleTriangleSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(CapsuleTriangleSweep, FindsTheFirstContactOfEachFeature) {
    const SweepCase& c = GetParam();
    const auto hit = engine::sweepCapsuleTriangle(c.a, c.b, 0.5f, c.motion, kT0, kT1, kT2, c.limit);
    // Ends the test on a mismatch, because the expected fraction is dereferenced below whenever a
    // hit came back.
    ASSERT_EQ(hit.has_value(), c.fraction.has_value());
    if (!hit) return;
    EXPECT_NEAR(hit->fraction, *c.fraction, 1e-4f);
    // The length of the difference catches a wrong direction and a normal that is not of unit
    // length alike.
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-3f)
        << hit->normal.x << " " << hit->normal.y << " " << hit->normal.z;
    EXPECT_NEAR(glm::length(hit->point - c.point), 0.0f, 1e-3f);
}

const vec3 kDown(0, -3, 0);
// Radius 0.5 leaves 0.25 - 0.09 - 0.09 = 0.07 for the squared height, about 0.265 high, so the
// corner case expects (2 - 0.265) / 3 = 0.578.
const float kVertexY = std::sqrt(0.07f);  // height of a sphere 0.3 off in x and z touching a corner

// Expected values follow from radius 0.5. In SphereOnEdge the centre is 0.3 outside the edge, so
// it touches at height 0.4 after falling 1.6 of 3 units, with normal (0, 0.4, -0.3) / 0.5.
INSTANTIATE_TEST_SUITE_P(
    Physics, CapsuleTriangleSweep,
    testing::Values(
        SweepCase{"SphereOnFace", {0.5f, 2, 0.5f}, {0.5f, 2, 0.5f}, kDown, 1.0f, 0.5f, {0, 1, 0}, {0.5f, 0, 0.5f}},
        SweepCase{"SphereFromBelowMeetsTheBackFace", {0.5f, -2, 0.5f}, {0.5f, -2, 0.5f}, {0, 3, 0}, 1.0f, 0.5f, {0, -1, 0},
                  {0.5f, 0, 0.5f}},
        SweepCase{"SphereOnEdge", {1, 2, -0.3f}, {1, 2, -0.3f}, kDown, 1.0f, 1.6f / 3.0f, {0, 0.8f, -0.6f}, {1, 0, 0}},
        SweepCase{"SphereOnCorner", {-0.3f, 2, -0.3f}, {-0.3f, 2, -0.3f}, kDown, 1.0f, (2.0f - kVertexY) / 3.0f,
                  glm::normalize(vec3(-0.3f, kVertexY, -0.3f)), {0, 0, 0}},
        SweepCase{"SphereMissesBeside", {3, 2, 3}, {3, 2, 3}, kDown, 1.0f, std::nullopt, {}, {}},
        SweepCase{"SphereStopsShort", {0.5f, 4, 0.5f}, {0.5f, 4, 0.5f}, kDown, 1.0f, std::nullopt, {}, {}},
        SweepCase{"SphereMovingAway", {0.5f, 2, 0.5f}, {0.5f, 2, 0.5f}, {0, 3, 0}, 1.0f, std::nullopt, {}, {}},
        SweepCase{"ContactFoundLaterThanTheLimitIsNotReported", {0.5f, 2, 0.5f}, {0.5f, 2, 0.5f}, kDown, 0.4f,
                  std::nullopt, {}, {}},
        SweepCase{"SphereStartingInContact", {0.5f, 0.4f, 0.5f}, {0.5f, 0.4f, 0.5f}, {1, 0, 0}, 1.0f, 0.0f, {0, 1, 0},
                  {0.5f, 0, 0.5f}},
        SweepCase{"SphereStartingOnThePlaneFacesTheMotion", {0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, kDown, 1.0f, 0.0f,
                  {0, 1, 0}, {0.5f, 0, 0.5f}},
        SweepCase{"SphereStartingInContactWithACorner", {-0.3f, 0.1f, -0.3f}, {-0.3f, 0.1f, -0.3f}, {0, 0, 1}, 1.0f,
                  0.0f, glm::normalize(vec3(-0.3f, 0.1f, -0.3f)), {0, 0, 0}},
        // A standing capsule's side, not its ends, meets an edge or a corner.
        SweepCase{"CapsuleSideOnEdge", {1, -1, -2}, {1, 1, -2}, {0, 0, 3}, 1.0f, 0.5f, {0, 0, -1}, {1, 0, 0}},
        SweepCase{"CapsuleSideOnCorner", {-0.3f, -1, -2}, {-0.3f, 1, -2}, {0, 0, 3}, 1.0f, 1.6f / 3.0f,
                  {-0.6f, 0, -0.8f}, {0, 0, 0}},
        SweepCase{"CapsuleEndOnFace", {0.5f, 2, 0.5f}, {0.5f, 4, 0.5f}, kDown, 1.0f, 0.5f, {0, 1, 0}, {0.5f, 0, 0.5f}}),
    [](const testing::TestParamInfo<SweepCase>& i) { return std::string(i.param.name); });

// Distance between the capsule's axis and the triangle, from Bullet's GJK (0 when they cross).
float axisDistance(const vec3& a, const vec3& b, const vec3 tri[3]) {
    const float len = glm::length(b - a);
    // The 0.01 radius is the shape's margin, which the distance query below leaves out, so what
    // gets measured is the bare segment.
    btCapsuleShape axis(0.01f, len);
    // The capsule shape stands on y; turn it onto a-b.
    const vec3 dir = len > 1e-6f ? (b - a) / len : vec3(0, 1, 0);
    const btVector3 up(0, 1, 0), d(dir.x, dir.y, dir.z);
    // Identity stays when the axis already points up, which includes the zero-length axis of a
    // sphere. An axis pointing straight down has no usable cross product either and gets a half
    // turn about x instead.
    btQuaternion q = btQuaternion::getIdentity();
    const btVector3 c = up.cross(d);
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    if (c.length() > 1e-6f) q = btQuaternion(c.normalized(), std::acos(std::clamp(up.dot(d), -1.0f, 1.0f)));
    else if (up.dot(d) < 0) q = btQuaternion(btVector3(1, 0, 0), SIMD_PI);
    const vec3 mid = (a + b) * 0.5f;
    btTriangleShape t(btVector3(tri[0].x, tri[0].y, tri[0].z), btVector3(tri[1].x, tri[1].y, tri[1].z),
                      btVector3(tri[2].x, tri[2].y, tri[2].z));
    btGjkEpaSolver2::sResults r;
    const btTransform ta(q, btVector3(mid.x, mid.y, mid.z)), tt = btTransform::getIdentity();
    if (!btGjkEpaSolver2::Distance(&axis, ta, &t, tt, btVector3(1, 0, 0), r)) return 0.0f;
    return r.distance;
}

// Random sweeps against the first time GJK finds the axis within the radius.
TEST(PhysicsCapsuleTriangleSweep, AgreesWithADenseSearchOnRandomSweeps) {
    // A constant seed repeats the same sweeps on each run, so the case number in a failure can be
    // looked up again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-2.0f, 2.0f);
    int compared = 0;
    for (int k = 0; k < 300; ++k) {
        const vec3 tri[3] = {{u(rng), u(rng), u(rng)}, {u(rng), u(rng), u(rng)}, {u(rng), u(rng), u(rng)}};
        const vec3 a(u(rng) * 2, u(rng) * 2, u(rng) * 2);
        const vec3 b = (k % 3 == 0) ? a : a + vec3(u(rng), u(rng), u(rng)) * 0.5f;
        // Aims the sweep near the origin, around which the triangles lie: at fraction 2/3 the term
        // -a * 1.5 has cancelled a, leaving only 2/3 of the random offset.
        const vec3 motion = -a * 1.5f + vec3(u(rng), u(rng), u(rng));
        const float r = 0.3f;
        // Dense search for the first sample within r, then bisection.
        const int steps = 400;
        // Smallest distance from exact touching over the samples taken, the hit sample included.
        // Below 2e-3 the case is dropped, since rounding could decide it.
        float minGap = INFINITY;
        std::optional<float> expected;
        float previous = 0.0f;
        for (int i = 0; i <= steps && !expected; ++i) {
            const float s = float(i) / steps;
            const float gap = axisDistance(a + motion * s, b + motion * s, tri) - r;
            minGap = std::min(minGap, std::abs(gap));
            if (gap <= 0.0f) {
                float lo = previous, hi = s;
                // Keeps lo outside the radius and hi within it, so hi closes in on the first
                // contact from inside. A first sample already in contact has no outside end to
                // start from and skips the loop.
                for (int j = 0; j < 30 && i > 0; ++j) {
                    const float mid = (lo + hi) * 0.5f;
                    (axisDistance(a + motion * mid, b + motion * mid, tri) <= r ? hi : lo) = mid;
                }
                expected = i == 0 ? 0.0f : hi;
            }
            previous = s;
        }
        // Grazing sweeps are too close to call either way.
        if (minGap < 2e-3f) continue;
        const auto hit = engine::sweepCapsuleTriangle(a, b, r, motion, tri[0], tri[1], tri[2]);
        ASSERT_EQ(hit.has_value(), expected.has_value()) << "case " << k;
        ++compared;
        if (!hit) continue;
        EXPECT_NEAR(hit->fraction, *expected, 2e-3f) << "case " << k;
        // The reported contact is on the triangle, a radius from the axis at that time.
        const vec3 n = glm::normalize(glm::cross(tri[1] - tri[0], tri[2] - tri[0]));
        EXPECT_NEAR(glm::dot(hit->point - tri[0], n), 0.0f, 1e-3f) << "case " << k;
        EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-4f) << "case " << k;
    }
    // Guards against the skip above quietly emptying the test: over 200 of the 300 sweeps must
    // really have been compared.
    EXPECT_GT(compared, 200);
}

}  // namespace
