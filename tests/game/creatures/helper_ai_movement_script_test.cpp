/*
 * Follows helpers from the cage to the seat, to work at the cave wall and on through the opened
 * cave. Health decides where a helper goes, so the tests set or feed it directly and then watch
 * the walk target, the animation state and the position. Whether a helper was freed in this run or
 * an earlier one comes from the saved store, which has to be filled before loading. Waits run
 * until a condition holds or a time limit passes, and those that matter for later checks are
 * asserted.
 */
#include "helper_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using acre_test::HelperWorld;

// Adds a cage that can hold the first helper. The data and scale are members because the barrier
// is built from them in loadHeld, and they must still be there while the test goes on.
struct HeldHelperWorld : HelperWorld {
    game::ResourcesHealthData barrierData;
    game::ScaleData scale;
    acre_test::Harvestable barrier;

    HeldHelperWorld() {
        barrierData.Health = 1;
        barrierData.RegenerationCheck = false;
    }
    // One helper held by a barrier; it belongs to the station's first seat.
    void loadHeld(glm::vec3 at = {0, 0, 8}) {
        load({{at, true}});
        // Built after the world has loaded, two units to the side of the helper; the frame at the
        // end lets it take part before the test goes on.
        barrier = acre_test::Harvestable::build(world->scene(), "Cage", barrierData, &scale, 2, at + glm::vec3(2, 0, 0));
        barrier.health->AICharacter = helpers[0].object;
        world->frame();
    }
    // Compares positions exactly, so a helper that plays the clip just beside its seat does not
    // count.
    bool sittingAt(const acre_test::Helper& h, const engine::SceneObject& seat) const {
        return h.state() == "Sitting" && h.position() == seat.position();
    }
};

struct HelperTest : ::testing::Test, HeldHelperWorld {};

TEST_F(HelperTest, AHelperFreedForTheFirstTimeStartsStarvingAndWalksToItsSeat) {
    loadHeld();
    auto& h = helpers[0];
    runFor(1.0);
    EXPECT_EQ(h.state(), "Standing_Pose");
    EXPECT_EQ(h.position(), glm::vec3(0, 0, 8)) << "held, it does not move";
    EXPECT_FALSE(h.cc->enabled());
    EXPECT_FALSE(h.bar->activeSelf());
    EXPECT_EQ(h.hp(), 0.0f) << "every world starts its helpers starving";
    EXPECT_FLOAT_EQ(h.fill->fillAmount, 0.0f);

    barrier.hit(2);
    EXPECT_TRUE(h.cc->enabled());
    EXPECT_TRUE(h.bar->activeSelf());
    EXPECT_TRUE(h.move->unfreezcheck);
    // The release is also saved, which is what lets a later run start with this helper already
    // free.
    EXPECT_EQ(store->getInt("1Helper1", 0), 1);
    ASSERT_TRUE(runUntil([&] { return h.state() == "Sitting"; }, 10));
    EXPECT_TRUE(sittingAt(h, *seats[0]));
}

TEST_F(HelperTest, FedToFullItIdlesThenWorksAtTheWallOnceTheCaveIsActiveAndIdlesWhenTheWallIsDown) {
    load({{{-1.5f, 0, 0}}}, 0, 3);
    auto& h = helpers[0];
    // 60 + 50 would be 110, so this meal reaches the upper limit of 100.
    h.health->tempcharacterhealth = 60;
    h.health->HealthAddFunction(50);
    EXPECT_EQ(h.hp(), 100.0f) << "not 110";
    EXPECT_EQ(h.state(), "Idle");
    EXPECT_EQ(listener->pops, std::vector<engine::SceneObject*>{h.bar}) << "the bar pops";
    EXPECT_NEAR(h.move->tempspeed, 0.5f, 1e-4f) << "the speed bonus rises with the meal";

    runFor(4.8);
    EXPECT_EQ(h.move->Target, seats[0]) << "the cave is not active for 5 seconds; the helper waits";
    // Brings the time since the meal to 6.3 seconds, past the retry at 5.
    runFor(1.5);
    EXPECT_EQ(h.move->Target, places[0]) << "the retry 5 seconds later finds it active";
    ASSERT_TRUE(runUntil([&] { return h.state() == "Attack_Animation"; }, 20));
    EXPECT_EQ(h.position(), places[0]->position());
    EXPECT_TRUE(runUntil([&] { return counter->text == "1"; }, 5)) << "its hits count down the wall";
    EXPECT_TRUE(runUntil([&] { return game::StaticVariableScript::CaveWallDestroy; }, 3));
    EXPECT_TRUE(runUntil([&] { return h.state() == "Idle"; }, 3)) << "the wall is down: the next hit plays Idle";
}

TEST_F(HelperTest, AStarvingHelperGoesBackToSitOnlyWhenItWasFreedInThisRun) {
    for (const bool freedEarlier : {false, true}) {
        HeldHelperWorld t;
        if (freedEarlier) {
            // Both entries go in before loading, so the world comes up with a free helper and a
            // spent cage, and no hit is needed.
            t.store->setInt("1Helper1", 1);
            t.store->setInt(std::to_string(1 + t.barrierData.ResourceID) + "Object Data Store Regenerate or not", 1);  // the cage, used up before
        }
        t.loadHeld({-1.5f, 0, 0});
        if (!freedEarlier) t.barrier.hit(2);
        auto& h = t.helpers[0];
        EXPECT_FALSE(h.move->StopCheck);
        // Tells the two cases apart: the flag is set by a release in this run and stays false for
        // a helper that was free from the start.
        EXPECT_EQ(h.move->unfreezcheck, !freedEarlier);

        h.health->HealthAddFunction(100);
        ASSERT_TRUE(t.runUntil([&] { return h.state() == "Attack_Animation"; }, 15)) << freedEarlier;
        // From full health the hits leave 60, then 20, then 0, since the last one would go below
        // zero and is held there. Raised only once the helper is at the wall, so the walk there
        // does not cost this much.
        h.health->HealthDetect = 40;
        // Three hits wear it down to 0; the wear step after that turns it back.
        t.runFor(8.0);
        EXPECT_EQ(h.hp(), 0.0f);
        // At the same 0 health the targets differ: a helper freed earlier stays at its place by
        // the wall, one freed just now heads for its seat.
        EXPECT_EQ(h.move->Target, freedEarlier ? t.places[0] : t.seats[0]) << "freed earlier: " << freedEarlier;
    }
}

TEST_F(HelperTest, ArrivalCountsInTheHorizontalPlane) {
    load({{{4, 0, 4}}});
    auto& h = helpers[0];
    // Lifts the seat three units above the helper. The horizontal distance is then 0, and arriving
    // has to place the helper at the seat's full height.
    world->runtime.scene()->find("Fire/Seat0")->setPosition({4, 3, 4});
    world->frame();
    world->frame();
    EXPECT_EQ(h.state(), "Sitting") << "a seat straight above is reached at once";
    EXPECT_EQ(h.position(), glm::vec3(4, 3, 4));
}

TEST_F(HelperTest, NearAStationThePlayerKeepsTheHelpersClipsFromWearingThemDown) {
    load({{{-1.5f, 0, 0}}});
    auto& h = helpers[0];
    // Helpers start at 0, so this leaves exactly 50, the value that must be unchanged after 8
    // seconds.
    h.health->HealthAddFunction(50);
    player->setPosition({0, 0, 3});
    runFor(8.0);
    EXPECT_EQ(h.hp(), 50.0f);
    player->setPosition({0, 0, -40});
    runFor(8.0);
    EXPECT_LT(h.hp(), 50.0f);
}

TEST_F(HelperTest, AfterTheCaveOpensAFreeHelperWalksEveryPathPointInOrderAndAHeldOneStays) {
    load({{{-1.5f, 0, 0}}, {{5, 0, 5}, true}});
    runFor(0.5);
    cave->CaveUnlockFunction();
    std::vector<engine::SceneObject*> visited;
    auto& h = helpers[0];
    ASSERT_TRUE(runUntil([&] {
        // Notes the target whenever it changes. A target left over from before the cave opened
        // would be the first entry and make the list differ from the path.
        if (visited.empty() || visited.back() != h.move->Target) visited.push_back(h.move->Target);
        // The flag falls when the walk is over; if it had not been set at all, the wait would end
        // at once with a single entry and the comparison would fail.
        return !h.move->GoInsidetheCave;
    }, 40));
    EXPECT_EQ(visited, cavePath);
    EXPECT_EQ(h.state(), "Idle");
    // Unlike a seat, the last point is checked with a tolerance, so the helper may stop up to 0.2
    // short of it.
    EXPECT_LT(glm::distance(h.position(), cavePath.back()->position()), 0.2f);
    runFor(1.0);
    EXPECT_EQ(h.state(), "Idle") << "it stays at the last point";
    EXPECT_EQ(helpers[1].position(), glm::vec3(5, 0, 5)) << "a held helper ignores the cave";
}

}  // namespace
