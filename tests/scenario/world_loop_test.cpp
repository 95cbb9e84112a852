// A world's ending played headless as a player would: upgrading at the station from a seeded
// save, and breaking the cave wall, walking in and going through the gate into the next world.
#include "engine/store/key_value_store.h"
#include "helpers/acre_run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using acre_test::dumpedObject;

struct WorldLoop : ::testing::Test {
    acre_test::TempFolder dir;
    std::filesystem::path save = dir / "save";

    void seed(const std::map<std::string, int>& values) {
        std::filesystem::create_directories(save);
        engine::KeyValueStore store(save / "acre-save.sqlite");
        for (const auto& [key, value] : values) store.setInt(key, value);
        store.save();
    }
    // Plays `input` from `scene` (or, when empty, from the splash as a launch does).
    nlohmann::json play(const std::string& name, const std::string& scene, const std::string& input, double seconds,
                        const std::string& extra = "") {
        std::filesystem::create_directories(save);
        std::ofstream(dir / (name + ".txt")) << input;
        const auto state = dir / (name + ".json");
        const auto r = acre_test::runAcre(dir, "--headless " + (scene.empty() ? "" : "--scene " + scene) + " --seconds " +
                                                   std::to_string(seconds) + " --save-dir '" + save.string() +
                                                   "' --input '" + (dir / (name + ".txt")).string() +
                                                   "' --dump-state '" + state.string() + "' " + extra);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(acre_test::slurp(state));
    }
    static int stored(const nlohmann::json& state, const std::string& key, int otherwise = 0) {
        return state["store"].contains(key) ? state["store"][key].get<int>() : otherwise;
    }
};

// Up the path over the bought bridge, then to the right onto the front of the station, where the
// player stands still.
const char* kToTheStation = "0.2 joystick 0.05 1\n12.5 joystick 0.8 0.6\n15.3 joystick 0 0\n";

TEST_F(WorldLoop, ThePlayerUpgradesThePickaxeAtTheStationAndTheLevelIsStored) {
    seed({{"1Wood", 4}, {"1Stone", 9}, {"6Tutorial Bridge open", 1}});
    const auto state = play("upgrade", "Tutorial", std::string(kToTheStation) + "18 press UpgradeButton\n", 20.0);
    EXPECT_EQ(stored(state, "1WeaponLevel"), 2) << "the pickaxe rose from its start level";
    EXPECT_EQ(stored(state, "1Stone", -1), 0) << "the whole price was taken";
    EXPECT_LT(stored(state, "1Wood"), 4) << "4 taken; a tree on the way may have given a little";
    EXPECT_EQ(stored(state, "FirstTimeWeaponUpgrade"), 1);
    EXPECT_FALSE(dumpedObject(state, "Canvas/UpgradeStationSpotPanel")) << "done: the next level is not offered at once";
    EXPECT_FALSE(dumpedObject(state, "Canvas/UpgradeButton"));
    bool cheered = false;
    for (const auto& label : state["labels"]) cheered |= label["text"] == "Pickaxe level 2!";
    EXPECT_TRUE(cheered) << "said over the character: " << state["labels"];
    EXPECT_TRUE(dumpedObject(state, "Player/GuideArrow")) << "the guide now points at the metal";
    EXPECT_TRUE(dumpedObject(state, "Props/MetalSpot/MetalMarker"));
}

TEST_F(WorldLoop, ClosedPlotsKeepThePlayerFromTheCave) {
    seed({{"1WeaponLevel", 3}});
    const auto state = play("closed", "Tutorial", "0.2 joystick 0.02 1\n", 40.0);
    const auto* player = dumpedObject(state, "Player");
    ASSERT_TRUE(player);
    EXPECT_LT((*player)["position"][2].get<double>(), 20.0) << "the stream stops the player";
    EXPECT_TRUE(dumpedObject(state, "Props/Main_Cave/Stone0"));
}

TEST_F(WorldLoop, WithoutThePriceTheButtonDoesNothing) {
    seed({{"1Wood", 4}, {"1Stone", 8}, {"6Tutorial Bridge open", 1}});
    const auto state = play("short", "Tutorial", std::string(kToTheStation) + "18 press UpgradeButton\n", 20.0);
    EXPECT_EQ(stored(state, "1WeaponLevel"), 0) << "never written: still the start level";
    EXPECT_GE(stored(state, "1Wood"), 4) << "nothing taken";
    EXPECT_TRUE(dumpedObject(state, "Canvas/UpgradeButton")) << "shown, not pressable";
}

// With the bridge and the yard gate bought, straight up the path into the wall; the player swings
// until it falls, the entry opens, the player, camera and helpers walk in, and the gate leads to
// the next world, where the next launch opens.
const std::map<std::string, int> kAtTheCave{
    {"1WeaponLevel", 3}, {"6Tutorial Bridge open", 1}, {"7Tutorial YardGate open", 1}};

TEST_F(WorldLoop, BreakingTheWallWalkingInAndTheGateLeadToTheNextWorldAndTheNextLaunchOpensIt) {
    seed(kAtTheCave);
    const char* up = "0.2 joystick 0.02 1\n";
    const auto broken = play("wall", "Tutorial", up, 34.0);
    EXPECT_EQ(broken["scene"], "Tutorial");
    for (const char* stone : {"Stone0", "Stone1", "Stone2"})
        EXPECT_FALSE(dumpedObject(broken, std::string("Props/Main_Cave/") + stone)) << stone;
    EXPECT_FALSE(dumpedObject(broken, "Canvas/Joystick")) << "the entry took the joystick away";
    const auto* player = dumpedObject(broken, "Player");
    const auto* cave = dumpedObject(broken, "Props/Main_Cave");
    ASSERT_TRUE(player && cave);
    // The wall stood a metre before the mouth.
    EXPECT_GT((*player)["position"][2].get<double>(), (*cave)["position"][2].get<double>() - 1.0)
        << "walked into the cave mouth";
    EXPECT_EQ(broken["store"]["SceneName"], "Orchard") << "stored before the fade ends";
    EXPECT_TRUE(dumpedObject(broken, "Canvas/FadePanel"));

    std::filesystem::remove_all(save);
    seed(kAtTheCave);
    const auto through = play("gate", "Tutorial", up, 40.0);
    EXPECT_EQ(through["scene"], "Orchard");
    EXPECT_EQ(stored(through, "2FirstTimeRun"), 1);

    const auto relaunch = play("launch", "", "", 6.0);
    EXPECT_EQ(relaunch["scene"], "Orchard");
}

}  // namespace
