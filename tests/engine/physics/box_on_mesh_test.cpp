#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_test_support.h"
#include "engine/physics/rigidbody.h"
#include "helpers/test_world.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace acre_test;

namespace {

// A flat grid at y = 0: n x n cells of `cell`, two triangles each, centred on the origin.
engine::TriangleMesh grid(int n, float cell) {
    engine::TriangleMesh m;
    const float origin = -0.5f * n * cell;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) m.vertices.push_back({origin + x * cell, 0.0f, origin + z * cell});
    std::vector<int> t;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const int i = z * (n + 1) + x;
            t.insert(t.end(), {i, i + n + 1, i + n + 2, i, i + n + 2, i + 1});
        }
    m.addSubMesh("ground", t);
    return m;
}

void addMesh(engine::Scene& s, engine::TriangleMesh m) {
    s.createObject("Ground").addComponent<engine::MeshCollider>().mesh = std::move(m);
}

engine::Rigidbody& addBody(engine::Scene& s, glm::vec3 at, float size, glm::quat rot = glm::quat(1, 0, 0, 0)) {
    engine::SceneObject& o = addBox(s, "Item", at, glm::vec3(size));
    o.localRotation = rot;
    return o.addComponent<engine::Rigidbody>();
}

struct DropCase {
    const char* name;
    glm::vec3 at;
    glm::quat rotation;
    bool meshFirst;  // which of the pair the broadphase sees first
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class BoxDroppedOnAMesh : public testing::TestWithParam<DropCase> {};

TEST_P(BoxDroppedOnAMesh, ComesToRestLyingOnAFace) {
    const DropCase& c = GetParam();
    TestWorld w;
    engine::Rigidbody* rb = nullptr;
    w.load([&](engine::Scene& s) {
        if (c.meshFirst) addMesh(s, grid(4, 1.0f));
        rb = &addBody(s, c.at, 0.4f, c.rotation);
        if (!c.meshFirst) addMesh(s, grid(4, 1.0f));
    });
    w.run(150, kStep);
    const engine::SceneObject& o = rb->object();
    EXPECT_NEAR(o.position().y, 0.2f, 0.01f) << "half its size above the ground";
    EXPECT_NEAR(o.position().x, c.at.x, 0.3f);
    EXPECT_NEAR(o.position().z, c.at.z, 0.3f);
    EXPECT_TRUE(rb->sleeping());
    // Lying on a face: some box axis points straight up.
    const glm::quat q = o.rotation();
    float up = 0.0f;
    for (glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
        up = std::max(up, std::abs((q * axis).y));
    EXPECT_GT(up, 0.999f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, BoxDroppedOnAMesh,
    testing::Values(DropCase{"InsideOneTriangle", {0.3f, 2, 0.2f}, glm::quat(1, 0, 0, 0), true},
                    DropCase{"AcrossTheDiagonal", {0.5f, 2, 0.5f}, glm::quat(1, 0, 0, 0), true},
                    DropCase{"OnAGridCorner", {0.0f, 2, 0.0f}, glm::quat(1, 0, 0, 0), false},
                    DropCase{"TiltedLandsOnAnEdgeAndSettles", {0.3f, 1, 0.3f},
                             glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(1, 0, 0.4f))), false},
                    DropCase{"TurnedAboutUp", {0.3f, 1, 0.3f}, glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)),
                             true}),
    [](const testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

// A triangle smaller than the box, under its middle: no corner lies over it, so the contact is
// the triangle poking into the bottom face.
TEST(PhysicsBoxOnMesh, RestsOnATriangleSmallerThanItself) {
    TestWorld w;
    engine::Rigidbody* rb = nullptr;
    w.load([&](engine::Scene& s) {
        engine::TriangleMesh m;
        m.vertices = {{-0.2f, 0, -0.2f}, {0.2f, 0, -0.2f}, {0, 0, 0.25f}};
        m.addSubMesh("pad", {0, 2, 1});
        addMesh(s, m);
        rb = &addBody(s, {0, 1, 0}, 1.0f);
    });
    w.run(60, kStep);
    EXPECT_NEAR(rb->object().position().y, 0.5f, 0.03f) << "held up, not fallen through";
}

struct RampCase {
    const char* name;
    float degrees;
    bool slides;
};
void PrintTo(const RampCase& c, std::ostream* os) { *os << c.name; }

class BoxOnARamp : public testing::TestWithParam<RampCase> {};

TEST_P(BoxOnARamp, HoldsOnAGentleSlopeAndSlidesDownASteepOne) {
    const RampCase& c = GetParam();
    const float slope = std::tan(glm::radians(c.degrees));
    TestWorld w;
    engine::Rigidbody* rb = nullptr;
    w.load([&](engine::Scene& s) {
        // Rising along +x from x = -3 (y = 0) to x = 3, as a strip of quads.
        engine::TriangleMesh m;
        for (int i = 0; i <= 6; ++i) {
            const float x = -3.0f + i;
            m.vertices.push_back({x, (x + 3.0f) * slope, -2});
            m.vertices.push_back({x, (x + 3.0f) * slope, 2});
        }
        std::vector<int> t;
        for (int i = 0; i < 6; ++i) t.insert(t.end(), {2 * i, 2 * i + 1, 2 * i + 3, 2 * i, 2 * i + 3, 2 * i + 2});
        m.addSubMesh("ramp", t);
        addMesh(s, m);
        // Resting on the slope, turned to lie along it.
        const glm::quat lean = glm::angleAxis(std::atan(slope), glm::vec3(0, 0, 1));
        const glm::vec3 normal = lean * glm::vec3(0, 1, 0);
        rb = &addBody(s, glm::vec3(0.3f, 3.0f * slope + 0.3f * slope, 0) + normal * 0.205f, 0.4f, lean);
    });
    w.run(100, kStep);
    const glm::vec3 p = rb->object().position();
    if (c.slides) {
        EXPECT_LT(p.x, -1.0f);
    } else {
        // The solver lets it creep a little before friction holds it.
        EXPECT_GT(p.x, 0.1f);
        EXPECT_LT(glm::length(rb->velocity()), 0.05f);
        // Still lying on the slope: its centre half its size from the plane.
        const glm::vec3 n = glm::normalize(glm::vec3(-slope, 1, 0));
        EXPECT_NEAR(glm::dot(p - glm::vec3(-3, 0, 0), n), 0.2f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, BoxOnARamp,
                         testing::Values(RampCase{"Gentle", 20.0f, false}, RampCase{"Steep", 50.0f, true}),
                         [](const testing::TestParamInfo<RampCase>& i) { return std::string(i.param.name); });

}  // namespace
