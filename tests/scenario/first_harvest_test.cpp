// A new player's first harvest: walking up to a tree and standing there, and a metal deposit that
// the starting pickaxe is too weak for.
#include "engine/store/key_value_store.h"
#include "helpers/acre_run.h"
#include "helpers/world_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using acre_test::dumpedObject;

struct FirstHarvest : ::testing::Test {
    acre_test::TempFolder dir;

    nlohmann::json play(const std::string& name, const std::string& input, double seconds) {
        std::ofstream(dir / (name + ".txt")) << input;
        const auto save = dir / ("save-" + name);
        std::filesystem::create_directories(save);
        const auto state = dir / (name + ".json");
        const auto r = acre_test::runAcre(dir, "--headless --scene Tutorial --seconds " + std::to_string(seconds) +
                                                   " --save-dir '" + save.string() + "' --input '" +
                                                   (dir / (name + ".txt")).string() + "' --dump-state '" +
                                                   state.string() + "'");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(acre_test::slurp(state));
    }
    static int stored(const nlohmann::json& state, const std::string& key) {
        return state["store"].contains(key) ? state["store"][key].get<int>() : 0;
    }
};

// Down and to the left from the start, into the tree at (-3, -6), then standing still.
const char* kToTheTree = "0.2 joystick -0.45 -0.9\n3.0 joystick 0 0\n";

TEST_F(FirstHarvest, SwingsCountSingleThenDoubleUseTheTreeUpAndItGrowsBack) {
    // Health 12 in four stages: three hits, counted 1, 2, 1.
    const auto used = play("used", kToTheTree, 9.0);
    EXPECT_EQ(stored(used, "1Wood"), 4);
    EXPECT_FALSE(dumpedObject(used, "Props/Tree9/Inner")) << "used up: its body is gone";
    EXPECT_TRUE(dumpedObject(used, "Props/Tree9"));
    EXPECT_EQ(stored(used, "1Stone"), 0);

    // Walk away once it is used up; 15 seconds later it stands whole again and nothing more is counted.
    const auto back = play("back", std::string(kToTheTree) + "9.0 joystick 0.7 0.7\n10.0 joystick 0 0\n", 23.0);
    EXPECT_EQ(stored(back, "1Wood"), 4);
    EXPECT_TRUE(dumpedObject(back, "Props/Tree9/Inner/Stage0"));
    EXPECT_FALSE(dumpedObject(back, "Props/Tree9/Inner/Stage3"));
}

TEST_F(FirstHarvest, MetalTooHardForTheStartingPickaxeOnlyShowsItsMessageAndRaisesTheGuide) {
    acre_test::WorldSession game(dir / "save-metal", "Tutorial");
    // Just south of the deposit beyond the stream, where the path from the bridge passes it.
    game.find("Player").setPosition(game.find("Props/MetalSpot").position() + glm::vec3(1.5f, 0.0f, -1.5f));
    game.run(4.0);
    auto& store = game.runtime().services().get<engine::KeyValueStore>();
    EXPECT_EQ(store.getInt("1Metal", 0), 0);
    EXPECT_TRUE(game.scene().find("Props/MetalSpot/Inner/Stage0")) << "no stage lost";
    EXPECT_TRUE(game.scene().find("Player/GuideArrow"));
    EXPECT_TRUE(game.scene().find("Props/UpgradeStationSpot/Trigger/BuildingMarker"));
    EXPECT_FALSE(game.scene().find("Props/MetalSpot/MetalMarker"));
    bool message = false;
    game.scene().forEachObject([&](engine::SceneObject& o) {
        if (o.activeInHierarchy() && o.name.find("WeaponRequired") != std::string::npos) message = true;
    });
    EXPECT_TRUE(message) << "the weapon-required text shows";
}

}  // namespace
