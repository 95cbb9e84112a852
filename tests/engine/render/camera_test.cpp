/*
 * Checks how a camera turns world points into pixels and depth, and which camera a scene reports
 * as its main one. Both tests build their cameras inside load and keep plain pointers to them,
 * which are good for as long as the TestWorld lives. The projection test compares with values
 * worked out from the field of view, in a new world for each row.
 */
#include "engine/render/camera.h"
#include "helpers/test_world.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using acre_test::TestWorld;

TEST(Camera, WorldToScreenPoint) {
    struct Case {
        const char* what;
        glm::vec3 eye;
        glm::quat rotation;
        glm::vec3 world;
        glm::vec3 expected;  // pixels from the top-left, and the depth
    };
    const glm::vec2 screen(800.0f, 600.0f);
    // Half of the 60 degrees goes into the tangent, giving f of about 1.732. A point at depth d
    // touches the top edge of the view when its height is d / f.
    const float f = 1.0f / std::tan(glm::radians(30.0f));  // 60 degrees vertical
    const float aspect = screen.x / screen.y;
    const glm::quat ahead(1, 0, 0, 0);
    // A quarter turn about x takes +z to -y and +y to +z, which is why +z is up on the screen in
    // the last row.
    const glm::quat down = glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));  // looks along -y
    // Each offset is the half size of the screen times f times sideways distance over depth, with
    // x also divided by the aspect. For "to the right", 2 / 10 = 0.2 and the aspect is 4/3, so x
    // is 400 + 400 * 1.732 / 1.333 * 0.2, about 504. Pixel rows grow downwards, so a point above
    // the centre subtracts. A point behind keeps its negative depth.
    const Case cases[] = {
        {"straight ahead", {0, 0, 0}, ahead, {0, 0, 10}, {400, 300, 10}},
        {"to the right", {0, 0, 0}, ahead, {2, 0, 10}, {400 + 400 * f / aspect * 0.2f, 300, 10}},
        {"above", {0, 0, 0}, ahead, {0, 1, 5}, {400, 300 - 300 * f * 0.2f, 5}},
        {"corner", {0, 0, 0}, ahead, {-1, -1, 4}, {400 - 400 * f / aspect * 0.25f, 300 + 300 * f * 0.25f, 4}},
        {"moved eye", {3, 2, -4}, ahead, {3, 2, 6}, {400, 300, 10}},
        {"behind", {0, 0, 0}, ahead, {0, 0, -5}, {400, 300, -5}},
        {"looking down: below", {0, 10, 0}, down, {0, 0, 0}, {400, 300, 10}},
        {"looking down: +x is right", {0, 10, 0}, down, {1, 0, 0}, {400 + 400 * f / aspect * 0.1f, 300, 10}},
        {"looking down: +z is up", {0, 10, 0}, down, {0, 0, 1}, {400, 300 - 300 * f * 0.1f, 10}},
    };
    for (const auto& c : cases) {
        TestWorld w;
        engine::Camera* cam = nullptr;
        w.load([&](engine::Scene& s) {
            auto& o = s.createObject("cam");
            o.localPosition = c.eye;
            o.localRotation = c.rotation;
            cam = &o.addComponent<engine::Camera>();
            cam->fieldOfView = 60.0f;
        });
        const glm::vec3 p = cam->worldToScreenPoint(c.world, screen);
        EXPECT_NEAR(p.x, c.expected.x, 0.05f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 0.05f) << c.what;
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.what;
    }
}

TEST(Camera, MainPrefersTheMarkedActiveCamera) {
    TestWorld w;
    engine::Camera *a = nullptr, *b = nullptr, *hidden = nullptr;
    w.load([&](engine::Scene& s) {
        a = &s.createObject("a").addComponent<engine::Camera>();
        // Only this camera gives up the mark; the other two keep the default. The hidden one is
        // created before b, so it would be found first if inactive objects were not passed over.
        a->isMain = false;
        auto& h = s.createObject("hidden");
        hidden = &h.addComponent<engine::Camera>();
        h.setActive(false);
        b = &s.createObject("b").addComponent<engine::Camera>();
    });
    EXPECT_EQ(engine::Camera::main(w.scene()), b);
    b->setEnabled(false);
    EXPECT_EQ(engine::Camera::main(w.scene()), a) << "falls back to any active camera";
    a->object().setActive(false);
    EXPECT_EQ(engine::Camera::main(w.scene()), nullptr);
}

}  // namespace
