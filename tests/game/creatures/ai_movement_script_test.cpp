/*
 * Places a creature on its home point at the origin and a player along the z axis, then checks how
 * the creature chases, strikes, holds, walks home or stays locked. The tests move the player or
 * set a flag, run the clock, and read the animator states, positions and logged strikes. Strike
 * times are compared with the clock at first contact, so the frame in which contact happens
 * matters.
 */
#include "creature_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using acre_test::CreatureWorld;

struct CreatureMovementTest : ::testing::Test, CreatureWorld {
    // Runs until the creature is within striking distance of the player, at most `limit` seconds.
    void runUntilClose(double limit = 10) {
        // The time limit keeps a creature that never arrives from hanging the test. Running out of
        // time is not reported, so the caller's own assertions have to notice it. Standing exactly
        // at StopDistance does not count as close.
        const double end = world->runtime.clock.time + limit;
        while (boar.distanceTo(*player) >= boar.move->StopDistance && world->runtime.clock.time < end) world->frame();
    }
    std::vector<double> strikeTimes() const {
        std::vector<double> out;
        for (const auto& [time, damage] : strikes->hits) out.push_back(time);
        return out;
    }
};

TEST_F(CreatureMovementTest, ChasesStrikesAtOnceThenEveryDelayAndReArmsWhenThePlayerStepsBack) {
    load({0, 0, 6});
    world->frame();
    EXPECT_EQ(boar.anim->currentState(0), "AI_Run");
    runUntilClose();
    world->frame();
    ASSERT_TRUE(boar.striking()) << "the first contact strikes at once";
    const double first = world->runtime.clock.time;
    // Strikes land about 0.4, 2.4 and 4.4 s after contact and a fourth would come at 6.4 s, so 4.6
    // s holds exactly three.
    runFor(4.6);
    ASSERT_EQ(strikes->hits.size(), 3u);
    EXPECT_EQ(strikes->hits[0].second, 2) << "the creature's damage index";
    const auto times = strikeTimes();
    EXPECT_NEAR(times[0] - first, 0.4, 0.05) << "the strike lands at its clip event";
    EXPECT_NEAR(times[1] - times[0], 2.0, 0.05);
    EXPECT_NEAR(times[2] - times[1], 2.0, 0.05);

    // The player steps into chase range: the strike loop ends and the next contact strikes at once.
    EXPECT_FALSE(boar.move->AttackCheck);
    // Four units is twice the StopDistance of 2, so contact is broken and the creature has to
    // close in again.
    player->setPosition(boar.object->position() + glm::vec3(0, 0, 4));
    world->frame();
    EXPECT_TRUE(boar.move->AttackCheck);
    const std::size_t before = strikes->hits.size();
    runUntilClose();
    world->frame();
    EXPECT_TRUE(boar.striking());
    const double again = world->runtime.clock.time;
    // Longer than the 0.4 s to the clip event but shorter than the 2 s between strikes, so exactly
    // one new strike fits.
    runFor(0.5);
    ASSERT_EQ(strikes->hits.size(), before + 1);
    EXPECT_NEAR(strikes->hits.back().first - again, 0.4, 0.05);
}

// On the line at StopDistance no band claims the step: the creature holds as it stands, neither
// chasing nor striking, until the player steps off the line.
TEST_F(CreatureMovementTest, ExactlyAtStopDistanceTheCreatureHoldsAsItStands) {
    load({0, 0, 2});
    // The placement at z = 2 tests the boundary only while StopDistance is 2, so a changed default
    // stops the test here.
    ASSERT_EQ(boar.move->StopDistance, 2.0f);
    runFor(1.0);
    EXPECT_EQ(boar.distanceTo(*player), 2.0f);
    EXPECT_NE(boar.anim->currentState(0), "AI_Run");
    EXPECT_FALSE(boar.striking());
    EXPECT_TRUE(strikes->hits.empty());
    player->setPosition({0, 0, 1.9f});
    runFor(0.5);
    EXPECT_EQ(strikes->hits.size(), 1u);
}

TEST_F(CreatureMovementTest, ThePlayersDeathEndsTheStrikeLoopAndTheCreatureWalksHome) {
    load({0, 0, 5});
    runUntilClose();
    runFor(0.5);
    ASSERT_EQ(strikes->hits.size(), 1u);
    const glm::vec3 chasedTo = boar.object->position();
    ASSERT_GT(glm::length(chasedTo), 1.0f);

    playerMove->CharacterDieCheck = true;
    runFor(2.0);
    EXPECT_FALSE(boar.move->AttackCheck);
    EXPECT_TRUE(boar.move->returnCheck);
    EXPECT_FLOAT_EQ(boar.anim->getLayerWeight(1), 0.0f);
    // Four seconds would hold two more strikes if the loop were still running.
    runFor(4.0);
    EXPECT_EQ(strikes->hits.size(), 1u) << "no strike after the loop ended";

    player->setPosition({0, 0, 40});
    runFor(6.0);
    EXPECT_EQ(boar.object->position(), glm::vec3(0.0f)) << "placed exactly on its home point";
    EXPECT_FALSE(boar.move->returnCheck);
    EXPECT_EQ(boar.anim->currentState(0), "Idle");
}

TEST_F(CreatureMovementTest, AFarPlayerLeavesTheCreatureIdleUntilTheReturnDelayThenItWalksHome) {
    load({0, 0, 5});
    runFor(1.0);
    const glm::vec3 away = boar.object->position();
    ASSERT_GT(glm::length(away), 1.0f);
    player->setPosition({0, 0, 40});
    // Still in place after 2.9 s and home by 5.9 s, so the wait outlasts the first check and the
    // walk fits into the remaining time.
    runFor(2.9);
    EXPECT_EQ(boar.object->position(), away) << "waits where it stopped";
    EXPECT_EQ(boar.anim->currentState(0), "Idle");
    runFor(3.0);
    EXPECT_EQ(boar.object->position(), glm::vec3(0.0f));
}

TEST_F(CreatureMovementTest, ALockedCreatureStandsUntilItsBarrierIsDestroyed) {
    game::ResourcesHealthData barrierData;
    // With one point of health and no regeneration, a single hit brings the barrier down.
    barrierData.Health = 1;
    barrierData.RegenerationCheck = false;
    game::ScaleData scale;
    acre_test::Harvestable barrier;
    loadWith({0, 0, 5}, [&](acre_test::Creature& c) {
        barrier = acre_test::Harvestable::build(c.object->scene(), "Fence", barrierData, &scale, 2, {3, 0, 0});
        // This link lets the barrier's destruction release the creature. It is made during set-up,
        // where the scene and the creature exist.
        barrier.health->AICharacter = c.object;
    }, true);
    runFor(1.0);
    EXPECT_EQ(boar.object->position(), glm::vec3(0.0f));
    EXPECT_EQ(boar.anim->currentState(0), "Standing_Pose");
    EXPECT_FALSE(boar.cc->enabled());
    EXPECT_FALSE(boar.bar->activeSelf());

    barrier.hit(2);
    // No frame runs between the hit and these checks, so the release must happen within the hit
    // itself.
    EXPECT_FALSE(boar.move->StopCheck);
    EXPECT_TRUE(boar.cc->enabled());
    EXPECT_TRUE(boar.bar->activeSelf());
    runFor(0.5);
    EXPECT_GT(glm::length(boar.object->position()), 0.5f) << "free, it chases";
}

}  // namespace
