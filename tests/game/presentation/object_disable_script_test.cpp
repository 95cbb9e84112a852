#include "game/presentation/object_disable_script.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

namespace {

using acre_test::TestWorld;

TEST(ObjectDisable, HidesTheSetTimeAfterTheLatestActivation) {
    TestWorld world;
    game::ObjectDisableScript* timer = nullptr;
    world.load([&](engine::Scene& s) { timer = &s.createObject("Effect").addComponent<game::ObjectDisableScript>(); });
    engine::SceneObject& effect = timer->object();
    const double t0 = world.runtime.clock.time;

    // Deactivated after 1 s and shown again: the first wait is gone.
    world.runUntil(t0 + 1.0);
    effect.setActive(false);
    effect.setActive(true);
    world.runUntil(t0 + 2.9);
    EXPECT_TRUE(effect.activeSelf()) << "the wait restarted at the second activation";
    world.runUntil(t0 + 3.05);
    EXPECT_FALSE(effect.activeSelf());

    // Only the component switched off and on: still one wait, from the latest enabling.
    effect.setActive(true);
    const double t1 = world.runtime.clock.time;
    world.runUntil(t1 + 1.5);
    timer->setEnabled(false);
    timer->setEnabled(true);
    world.runUntil(t1 + 3.4);
    EXPECT_TRUE(effect.activeSelf()) << "an earlier wait does not hide it early";
    world.runUntil(t1 + 3.55);
    EXPECT_FALSE(effect.activeSelf());
}

}  // namespace
