/*
 * Follows a harvestable's body as it is used up and grows back, and checks what the end effect
 * shows beside it. The effect is wired to the body, a burst and the remains; the tests change the
 * body's state by a hit, by the regrowth delay or before the first frame, then run frames and read
 * which objects are active.
 */
#include "game/presentation/harvest_end_effect.h"

#include "game/core/update_script.h"
#include "game/economy/harvest_world.h"

#include <gtest/gtest.h>

namespace {

using acre_test::Harvestable;

struct HarvestEnd : ::testing::Test, acre_test::HarvestWorld {
    game::ResourcesHealthData data;
    game::ScaleData scale;
    Harvestable rock;
    engine::SceneObject *burst = nullptr, *remains = nullptr;

    void load(bool startsUsedUp = false) {
        data.Health = 10;
        data.RegenerateT_Delay = 3.0f;
        world->load([this, startsUsedUp](engine::Scene& s) {
            base(s, 1);
            s.createObject("Driver").addComponent<game::UpdateScript>();
            rock = Harvestable::build(s, "Rock", data, &scale, 2);
            burst = &s.createObject("Burst", rock.object);
            remains = &s.createObject("Remains", rock.object);
            burst->setActive(false);
            remains->setActive(false);
            // Hidden before the first frame, so the effect never sees the body go from shown to
            // hidden.
            if (startsUsedUp) rock.health->InnerBody->setActive(false);
            auto& end = rock.object->addComponent<game::HarvestEndEffect>();
            end.Body = rock.health->InnerBody;
            end.Burst = burst;
            end.Remains = remains;
        });
        world->frame();
    }
};

TEST_F(HarvestEnd, AUsedUpHarvestableBurstsAndLeavesItsRemainsUntilItGrowsBack) {
    load();
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_FALSE(remains->activeSelf());
    rock.hit(1);  // one hit of 10 uses it up
    ASSERT_FALSE(rock.health->InnerBody->activeSelf());
    // The hit hides the body at once, but the burst and remains are checked after a frame, which
    // gives the effect its turn to notice.
    world->frame();
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_TRUE(remains->activeSelf());

    // Cleared by hand so that a second burst on regrowth would show up below. The 3.2 s wait then
    // passes the 3 s regrowth delay.
    burst->setActive(false);  // as its own timer does
    world->runUntil(world->runtime.clock.time + 3.2);
    ASSERT_TRUE(rock.health->InnerBody->activeSelf()) << "grown back";
    EXPECT_FALSE(remains->activeSelf());
    EXPECT_FALSE(burst->activeSelf()) << "growing back is no end";
}

TEST_F(HarvestEnd, OneThatStartsUsedUpShowsItsRemainsWithoutABurst) {
    load(true);
    world->frame();
    EXPECT_TRUE(remains->activeSelf());
    EXPECT_FALSE(burst->activeSelf());
}

}  // namespace
