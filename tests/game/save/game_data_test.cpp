/*
 * Starts GameData over a real key-value store and checks what a first launch writes, what later
 * ones leave alone and how the level order is kept as text. Every launch must come before
 * GameData::instance is used, and again after each reopen, which destroys the world that held it.
 */
#include "level_frame_rig.h"

#include "game/save/game_data.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

namespace {

using game::GameData;
using Entries = std::map<std::string, engine::KeyValueStore::Value, std::less<>>;

struct GameDataTest : ::testing::Test {
    acre_test::LevelFrameRig rig;

    void launch() {
        rig.world->load([](engine::Scene& s) { s.createObject("GameData").addComponent<GameData>(); });
    }
};

TEST_F(GameDataTest, AFreshInstallStoresTheMarkerNoCoinsAndLevelOneOnly) {
    launch();
    // The whole map is compared, so an unexpected extra key fails too.
    EXPECT_EQ(rig.store->entries(), (Entries{{"Coins", 0}, {"GameVersion1", 1}, {"Level", 1}}));
    GameData& data = *GameData::instance;
    // The store has no separate entry for the index or the attempt rate yet, so both values of 1
    // are defaults.
    EXPECT_EQ(data.GetLevelNumberIndex(), 1);
    EXPECT_EQ(data.GetLevelAttemptRate(), 1);
    EXPECT_EQ(data.GetGameVersionKey(2), 0);
    EXPECT_FALSE(data.LevelRandomizationOrderHasKey());
}

TEST_F(GameDataTest, LaterLaunchesLeaveTheDataAloneEvenWithCoinsDeleted) {
    launch();
    GameData::instance->SetCoins(40);
    GameData::instance->SetLevelNumber(7);
    rig.reopen();  // written without a save: the store keeps them at exit
    launch();
    EXPECT_EQ(GameData::instance->GetCoins(), 40);
    EXPECT_EQ(GameData::instance->GetLevelNumber(), 7);

    // Only Coins goes; the marker stays. A launch that took the lost key for a fresh install would
    // put the level back from 7 to 1.
    rig.store->deleteKey("Coins");
    rig.reopen();
    launch();
    EXPECT_FALSE(rig.store->hasKey("Coins")) << "the marker is there, so nothing is initialised again";
    EXPECT_EQ(GameData::instance->GetCoins(), 0);
    EXPECT_EQ(GameData::instance->GetLevelNumber(), 7);
}

TEST_F(GameDataTest, TheLevelOrderIsStoredAsCompactJsonAndReadBack) {
    launch();
    const game::LevelRandomization five{{4, 0, 3, 1, 2}};
    GameData::instance->SetLevelRandomizationOrder(five);
    EXPECT_EQ(rig.store->getString("LevelsRandomizationOrder"), R"({"order":[4,0,3,1,2]})");
    std::string problem;
    const auto back = GameData::instance->GetLevelRandomizationOrder(problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(*back, five);
}

}  // namespace
