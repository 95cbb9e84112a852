/*
 * Checks that the spin depends on the number of frames and not on the time passed, by running the
 * same half second at two frame rates and reading the angle from the object's rotation.
 */
#include "game/presentation/rotate_script.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

TEST(RotateScript, TurnsAFixedAmountPerRenderedFrame) {
    // Half a second at 60 and at 30 frames a second: 30 and 15 turns of 3 degrees about y.
    struct Case {
        double frame;
        float degrees;
    };
    for (const Case c : {Case{1.0 / 60.0, 90.0f}, Case{1.0 / 30.0, 45.0f}}) {
        acre_test::TestWorld world;
        game::RotateScript* spinner = nullptr;
        world.load([&](engine::Scene& s) { spinner = &s.createObject("Coin").addComponent<game::RotateScript>(); });
        spinner->RotValue = {0.0f, 3.0f, 0.0f};
        world.runUntil(0.5, c.frame);
        const glm::quat q = spinner->object().localRotation;
        EXPECT_NEAR(glm::degrees(glm::angle(q)), c.degrees, 0.01f) << "frame " << c.frame;
        // The angle alone would be the same about another axis, so the direction is checked too.
        EXPECT_NEAR(glm::axis(q).y, 1.0f, 1e-4f);
    }
}

}  // namespace
