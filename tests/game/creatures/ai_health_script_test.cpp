/*
 * Hits a creature while the player stands far off and checks what each hit costs, what a death
 * sets off and how the creature comes back. Hits go in through the creature's messages. The
 * results are read from its health, bar, animator and movement flags, and from two recorders: the
 * drop log and the listener. Setting values go in while the world loads, before its first frame,
 * and time then moves only when a test runs frames.
 */
#include "creature_world.h"
#include "helpers/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using acre_test::CreatureWorld;

// Sets health, cost per hit, required level and return delay in one call. Kept apart from the
// gtest fixture so that a test can also build worlds of its own in a loop.
struct CreatureHealthWorld : CreatureWorld {
    // The player far away, so the creature only stands and takes hits.
    void loadHealth(int health, int detect, int required = 1) {
        // At 30 units the player is too far off to be chased, so movement and strikes do not
        // disturb the health and animation checks.
        loadWith({0, 0, 30}, [=](acre_test::Creature& c) {
            c.health->Health = health;
            c.health->HealthDetect = detect;
            c.health->WeaponLevelRequired = required;
            c.health->MeetAdd = 4;
            // The death test brackets this delay: after 2.9 seconds the creature must still be
            // gone, and after 0.2 more it must be back.
            c.health->RegenerateT_Delay = 3.0f;
        });
    }
};

struct CreatureHealthTest : ::testing::Test, CreatureHealthWorld {};

TEST_F(CreatureHealthTest, HitsCountByTheWeaponLevelAgainstTheRequiredOne) {
    struct Case {
        int required, reported, inHand, lost;
    } cases[] = {
        {1, 0, 1, 2},  // nothing reported: the weapon in hand, at the required level
        {1, 0, 3, 6},  // ... above it: the level multiplies
        {2, 1, 1, 0},  // below the requirement: only the text
        {2, 2, 1, 2},  // exactly the requirement costs HealthDetect once
        {2, 3, 1, 6},  // level 3 costs 3 x HealthDetect
    };
    for (const auto& c : cases) {
        // A new world for each row, so every case starts at 20 health and with an empty text list.
        // With level 3 in hand and nothing reported, the cost is 3 x 2 = 6, which leaves 14 and a
        // bar at 14 / 20 = 0.7.
        CreatureHealthWorld t;
        t.loadHealth(20, 2, c.required);
        t.boar.hit(c.reported, c.inHand);
        // Names the level that counts: the reported one, or the one in hand when 0 was reported.
        const std::string label = "required " + std::to_string(c.required) + ", level " +
                                  std::to_string(c.reported ? c.reported : c.inHand);
        EXPECT_EQ(t.boar.health->tempHealth, 20 - c.lost) << label;
        EXPECT_FLOAT_EQ(t.boar.fill->fillAmount, (20 - c.lost) / 20.0f) << label;
        const bool hurt = c.lost > 0;
        // A hit either hurts or shows the text, not both, so the list must stay empty whenever
        // health was lost.
        EXPECT_EQ(t.listener->requiredTexts, hurt ? std::vector<int>{} : std::vector<int>{4}) << label;
        EXPECT_EQ(t.boar.anim->currentState(0), hurt ? "Get_Damage" : "Idle") << label;
        EXPECT_EQ(t.boar.move->GetDamageCheck, hurt) << label;
    }
}

TEST_F(CreatureHealthTest, DeathDropsTheFoodCountsTheMeatAndComesBackHomeWithFullHealth) {
    loadHealth(2, 1);
    // Gives the creature its place in the player's reach; the same 5 must come back in the removal
    // after death.
    boar.object->sendMessage("SetID", 5);
    // Each hit costs 1 of the 2 health, so the first one must leave the creature alive with
    // nothing dropped.
    boar.hit(0);
    EXPECT_TRUE(dropLog->drops.empty());
    boar.hit(0);

    ASSERT_EQ(dropLog->drops.size(), 1u);
    EXPECT_EQ(dropLog->drops[0].resource, 4);
    EXPECT_EQ(dropLog->drops[0].start, boar.path[0]);
    EXPECT_EQ(dropLog->drops[0].path, boar.path);
    EXPECT_EQ(listener->added, (std::vector<std::pair<int, int>>{{4, 4}})) << "the meat counts at once";
    EXPECT_EQ(listener->removed, std::vector<int>{5}) << "the dead creature leaves the player's reach by its place";
    EXPECT_FLOAT_EQ(boar.fill->fillAmount, 0.0f);
    EXPECT_FALSE(boar.cc->enabled());
    EXPECT_FALSE(boar.body->activeSelf());
    EXPECT_FALSE(boar.bar->activeSelf());
    EXPECT_TRUE(boar.move->StopCheck);
    EXPECT_FALSE(boar.health->JustOneTimeRun);

    boar.hit(0);
    EXPECT_EQ(dropLog->drops.size(), 1u) << "a dead creature drops nothing more";
    // The checks above hold straight after the killing hit, with no frame between; the pose is
    // read after one frame has run.
    world->frame();
    EXPECT_EQ(boar.anim->currentState(0), "Standing_Pose");

    // Moves the dead creature off its home, so that finding it at the origin later proves the
    // return puts it back there.
    boar.object->setPosition({4, 0, 4});
    runFor(2.9);
    EXPECT_FALSE(boar.body->activeSelf());
    runFor(0.2);
    EXPECT_EQ(boar.health->tempHealth, 2);
    EXPECT_FLOAT_EQ(boar.fill->fillAmount, 1.0f);
    EXPECT_EQ(boar.object->position(), glm::vec3(0.0f));
    EXPECT_TRUE(boar.cc->enabled());
    EXPECT_TRUE(boar.body->activeSelf());
    EXPECT_TRUE(boar.bar->activeSelf());
    EXPECT_FALSE(boar.move->StopCheck);

    // Two hits are needed again, which shows that the return restored full health and cleared the
    // state that blocks drops from a dead creature.
    boar.hit(0);
    boar.hit(0);
    EXPECT_EQ(dropLog->drops.size(), 2u) << "it can be hunted again";
}

TEST_F(CreatureHealthTest, ACreatureThatDoesNotRegenerateNeverReturns) {
    loadHealth(1, 1);
    boar.health->RegenerateCheck = false;
    boar.hit(0);
    // Twenty times the 3 second delay, so a return that was merely late would show up.
    runFor(60);
    EXPECT_FALSE(boar.body->activeSelf());
    EXPECT_FALSE(boar.bar->activeSelf());
    EXPECT_FALSE(boar.cc->enabled());
    EXPECT_TRUE(boar.move->StopCheck);
}

TEST_F(CreatureHealthTest, ADeathWithoutADropPathWarnsAndStillDies) {
    loadHealth(1, 1);
    // Replaces the three points from Creature::build, leaving the drop no place to start from.
    boar.health->enemyresourcepath = {{}};
    // Created after loading, so the single expected warning has to come from the hit itself.
    acre_test::LogCapture log;
    boar.hit(0);
    EXPECT_TRUE(dropLog->drops.empty());
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("Boar"), std::string::npos);
    EXPECT_TRUE(boar.move->StopCheck);
}

}  // namespace
