#include "game/stations/spend_and_get_food_trigger_script.h"

#include "engine/store/key_value_store.h"
#include "game/core/delegate_script.h"
#include "game/core/update_script.h"
#include "game/stations/convert_item_move_script.h"
#include "station_world.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace {

using acre_test::StationWorld;
using game::SpendAndGetFoodTriggerScript;

// Resource 1 is the one with converted items in the pools' world.
constexpr int kMeat = 1;

struct StationTest : ::testing::Test {
    StationWorld w;
    SpendAndGetFoodTriggerScript* station = nullptr;
    std::vector<std::vector<engine::SceneObject*>> slots;

    void SetUp() override {
        game::GameControllerScript::SpawnCheck = false;
        game::UpdateScript::HealthDectectCheck = true;
    }

    // A station at (20, 0, 0) far from the player, with `n` slots: slot j runs from a point
    // above the station to its resting place at x = 20 + j.
    void start(int n, int spend = 2, const std::string& name = "World1") {
        w.start(name, [this, n, spend](engine::Scene& s) {
            auto& root = s.createObject("Fire");
            root.localPosition = {20, 0, 0};
            root.tag = "FoodSpend";
            station = &root.addComponent<SpendAndGetFoodTriggerScript>();
            station->FireAreaID = 2;
            station->spendfoodclass.push_back({"Meat", kMeat, "meat_cooked", spend, 1, "Cooked"});
            station->ParticleMovePointsList.push_back({StationWorld::line(s, "Pay", 2, {10, 1, 0}, {5, 0, 0})});
            slots.clear();
            for (int j = 0; j < n; ++j) {
                auto& top = s.createObject("Top" + std::to_string(j));
                top.localPosition = {20.0f + static_cast<float>(j), 2, 0};
                auto& rest = s.createObject("Rest" + std::to_string(j));
                rest.localPosition = {20.0f + static_cast<float>(j), 0, 1};
                slots.push_back({&top, &rest});
                station->GetFoodPoints.push_back({slots.back()});
            }
            auto& spawn = s.createObject("Respawn");
            spawn.localPosition = {21, 0, -3};
            station->PlayerSpawnPosition = &spawn;
        });
        w.world.frame(StationWorld::kStep);
    }

    engine::SceneObject* item(std::size_t j) const { return station->TempObjectStore.at(j); }
    bool resting(std::size_t j, std::size_t slot) const {
        return glm::distance(item(j)->position(), slots[slot][1]->position()) < 0.06f;
    }
    int stored() { return station->stored(0); }
};

// Payments at 0.5 s and 0.75 s take 2 units each; their items show up half a second later;
// the fifth unit stays with the player.
TEST_F(StationTest, PaysEveryQuarterSecondAndEachItemShowsUpHalfASecondLater) {
    w.setCount(kMeat, 5);
    start(10);
    const double in = w.now();
    station->UseAmountStart();
    w.runTo(in, 0.48);
    EXPECT_EQ(w.count(kMeat), 5);
    w.runTo(in, 0.52);
    EXPECT_EQ(w.count(kMeat), 3);
    EXPECT_EQ(stored(), 1);
    EXPECT_TRUE(station->TempObjectStore.empty());
    w.runTo(in, 0.77);
    EXPECT_EQ(w.count(kMeat), 1);
    EXPECT_EQ(station->Counter, 2);
    w.runTo(in, 1.02);
    EXPECT_EQ(station->TempObjectStore.size(), 1u);
    w.runTo(in, 1.27);
    ASSERT_EQ(station->TempObjectStore.size(), 2u);
    w.runTo(in, 3.0);
    EXPECT_EQ(w.count(kMeat), 1);
    EXPECT_TRUE(resting(0, 0));
    EXPECT_TRUE(resting(1, 1));
    EXPECT_EQ(item(1)->getComponent<game::ConvertItemMoveScript>()->BoneFireID, 2);
    engine::KeyValueStore reopened(w.folder / "save.sqlite");
    EXPECT_EQ(reopened.getInt("13Cooked", -1), 2) << "world 1, then 1 + station 2, then the suffix";
}

TEST_F(StationTest, LeavingStopsPayingButTheItemPaidForStillComes) {
    w.setCount(kMeat, 10);
    start(10);
    const double in = w.now();
    station->UseAmountStart();
    w.runTo(in, 0.6);
    station->UseAmountStop();
    w.runTo(in, 0.98);
    EXPECT_TRUE(station->TempObjectStore.empty());
    w.runTo(in, 1.02);
    EXPECT_EQ(station->TempObjectStore.size(), 1u);
    w.runTo(in, 2.0);
    EXPECT_EQ(w.count(kMeat), 8);
    EXPECT_EQ(stored(), 1);
}

TEST_F(StationTest, AFullStationKeepsThePlayersResources) {
    w.setCount(kMeat, 20);
    start(2);
    const double in = w.now();
    station->UseAmountStart();
    w.runTo(in, 2.0);
    EXPECT_EQ(stored(), 2);
    EXPECT_EQ(w.count(kMeat), 16);
}

// Two conversions share three slots: once the slots are taken neither may take a payment,
// though each alone holds fewer items than there are slots.
TEST_F(StationTest, SlotsTakenByAnotherConversionTakeNoPayment) {
    w.setCount(0, 20);
    w.setCount(kMeat, 20);
    start(3);
    station->spendfoodclass.insert(station->spendfoodclass.begin(), {"Wood", 0, "log", 1, 1, "Roast"});
    w.store().setInt("13Roast", 2);
    w.store().setInt("13Cooked", 0);
    station->Counter = 2;
    const double in = w.now();
    station->UseAmountStart();
    w.runTo(in, 2.0);
    EXPECT_EQ(station->Counter, 3);
    EXPECT_EQ(w.count(0), 19) << "the one free slot, paid for by the first conversion";
    EXPECT_EQ(w.count(kMeat), 20) << "no slot left for the second";
}

// Restored items come back in slots 0, 1 and 2, each flying to its resting place; picking up
// the first closes the others up and the next item goes to the slot after them.
TEST_F(StationTest, StoredItemsComeBackAndCloseUpWhenOneIsTaken) {
    w.store().setInt("13Cooked", 3);
    w.setCount(kMeat, 2);
    start(5);
    ASSERT_EQ(station->TempObjectStore.size(), 3u);
    EXPECT_EQ(station->Counter, 3);
    for (std::size_t j = 0; j < 3; ++j)
        EXPECT_LT(glm::distance(item(j)->position(), slots[j][0]->position()), 0.2f) << "starts at its slot's top";
    w.runTo(w.now(), 1.5);
    for (std::size_t j = 0; j < 3; ++j) EXPECT_TRUE(resting(j, j));

    engine::SceneObject* second = item(1);
    engine::SceneObject* third = item(2);
    item(0)->setActive(false);  // the player picked it up
    game::DelegateScript::getresourcescollect.raise(0, false, 2);
    ASSERT_EQ(station->TempObjectStore.size(), 2u);
    EXPECT_EQ(item(0), second);
    EXPECT_EQ(item(1), third);
    EXPECT_TRUE(resting(0, 0));
    EXPECT_TRUE(resting(1, 1));
    EXPECT_EQ(stored(), 2);

    game::DelegateScript::getresourcescollect.raise(0, false, 7);
    EXPECT_EQ(stored(), 2) << "another station's pick-up";
    game::DelegateScript::getresourcescollect.raise(0, false, 2);
    EXPECT_EQ(stored(), 2) << "an item that once lay here, picked up elsewhere: all of ours still lie here";

    const double in = w.now();
    station->UseAmountStart();
    w.runTo(in, 2.0);
    ASSERT_EQ(station->TempObjectStore.size(), 3u);
    EXPECT_TRUE(resting(2, 2));
}

// Picked up while the next item flies and another is paid for: the flying one goes on to the
// slot it closes up to and the paid one comes after it, so each slot holds one item.
TEST_F(StationTest, AnItemTakenWhileOthersAreOnTheirWayLeavesOneItemInEachSlot) {
    w.store().setInt("13Cooked", 1);
    w.setCount(kMeat, 6);
    start(4);
    w.runTo(w.now(), 1.5);
    const double in = w.now();
    station->UseAmountStart();  // pays at 0.5, 0.75 and 1.0 s; the items come half a second later
    w.runTo(in, 1.1);
    ASSERT_EQ(station->TempObjectStore.size(), 2u);
    ASSERT_TRUE(item(1)->getComponent<game::ConvertItemMoveScript>()->MoveCheck) << "the second item still flies";
    item(0)->setActive(false);
    game::DelegateScript::getresourcescollect.raise(0, false, 2);
    w.runTo(in, 3.0);
    ASSERT_EQ(station->TempObjectStore.size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) EXPECT_TRUE(resting(j, j)) << "item " << j;
    EXPECT_EQ(station->Counter, 3);
}

// The safe zone ends at the distance itself; inside it the station is stored as the checkpoint.
TEST_F(StationTest, TheSafeZoneEndsAtItsDistanceAndStoresTheCheckpoint) {
    start(2);
    for (float d : {4.99f, 5.0f}) {
        SCOPED_TRACE(d);
        w.player->localPosition = {20.0f - d, 0, 0};
        w.world.frame(StationWorld::kStep);
        EXPECT_EQ(game::UpdateScript::HealthDectectCheck, d >= 5.0f);
    }
    engine::KeyValueStore reopened(w.folder / "save.sqlite");
    EXPECT_EQ(reopened.getInt("1Player_Spawn_Position", 0), 2);
}

// The player respawns at the station that is the checkpoint; respawning there is allowed only
// once a station has been enabled for 5 seconds.
TEST_F(StationTest, TheRespawnPointIsTheCheckpointStationsAfterFiveSeconds) {
    start(2);
    w.runTo(w.now(), 4.9);
    EXPECT_FALSE(game::GameControllerScript::SpawnCheck);
    w.runTo(w.now(), 0.2);
    EXPECT_TRUE(game::GameControllerScript::SpawnCheck);

    w.store().setInt("1Player_Spawn_Position", 3);
    game::DelegateScript::playerspawn.raise(w.player);
    EXPECT_EQ(w.player->position(), glm::vec3(0, 0, -6)) << "another station is the checkpoint";
    w.store().setInt("1Player_Spawn_Position", 2);
    game::DelegateScript::playerspawn.raise(w.player);
    EXPECT_EQ(w.player->position(), glm::vec3(21, 0, -3));
}

}  // namespace
