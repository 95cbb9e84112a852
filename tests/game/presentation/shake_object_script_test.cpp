#include "game/presentation/shake_object_script.h"
#include "game/presentation/vibration_data.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using acre_test::TestWorld;

struct Shake : ::testing::Test {
    game::VibrationData data;
    TestWorld world;
    game::ShakeObjectScript* shaker = nullptr;
    acre_test::FrameHook* hook = nullptr;
    const glm::vec3 rest{2.0f, 0.0f, -3.0f};
    int hitsLeft = 0;

    void SetUp() override {
        world.load([this](engine::Scene& s) {
            auto& tree = s.createObject("Tree");
            shaker = &tree.addComponent<game::ShakeObjectScript>();
            shaker->vibrationdata = &data;
            shaker->_startPos = rest;
            tree.setPosition(rest);
            hook = &s.createObject("Hitter").addComponent<acre_test::FrameHook>();
        });
        // Hits arrive from inside a frame, as they do in play.
        hook->frame = [this] {
            if (hitsLeft > 0) {
                --hitsLeft;
                shaker->Begin();
            }
        };
        world.frame();
    }
    glm::vec3 where() const { return shaker->object().position(); }
    // Frames until the object is back at rest (at most `limit`), and the offsets seen meanwhile.
    int framesUntilRest(int limit, float* largestOffset = nullptr) {
        for (int i = 1; i <= limit; ++i) {
            world.frame();
            if (largestOffset) *largestOffset = std::max(*largestOffset, glm::distance(where(), rest));
            if (where() == rest) return i;
        }
        return -1;
    }
};

TEST_F(Shake, AtSixtyFramesASecondMovesFourTimesAndReturnsToRest) {
    hitsLeft = 1;
    world.frame();  // the hit, and the first offset
    EXPECT_NE(where(), rest);
    float largest = glm::distance(where(), rest);
    EXPECT_EQ(framesUntilRest(20, &largest), 4) << "three more offsets, then back";
    EXPECT_LE(largest, data._distance + 1e-5f);
    EXPECT_GT(largest, 0.0f);
}

TEST_F(Shake, ASecondHitRestartsTheShake) {
    hitsLeft = 1;
    world.run(3);
    hitsLeft = 1;
    world.frame();
    EXPECT_NE(where(), rest);
    EXPECT_EQ(framesUntilRest(20), 4) << "a full shake counted from the second hit";
    EXPECT_EQ(world.scene().routines().count(shaker), 0u);
}

TEST_F(Shake, PausedShakeCountsFrameTimeNotWaitedTime) {
    data._time = 0.06f;
    data._delayBetweenShakes = 0.05f;
    hitsLeft = 1;
    world.frame();
    // Offsets at 0, 0.05 and 0.1 s, each adding one frame time to the timer; the fourth would be at
    // 0.15 s, and the return at 0.2 s.
    const double t0 = world.runtime.clock.time;
    world.runUntil(t0 + 0.18);
    EXPECT_NE(where(), rest);
    world.runUntil(t0 + 0.2);
    EXPECT_EQ(where(), rest);

    data._delayBetweenShakes = 10.0f;  // longer than the shake itself: limited to _time
    hitsLeft = 1;
    world.frame();
    EXPECT_NE(where(), rest);
    EXPECT_GT(framesUntilRest(60), 0) << "done within a second, not after ten";
}

}  // namespace
