// Spending what was gathered, from seeded saves: buying plots (also when the game is killed in
// the middle of a payment), cooking at the fire and eating, dying away from the fire, and dying
// where something was being paid or offered.
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/icon_image.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"
#include "game/core/game_controller_script.h"
#include "game/player/character_health_script.h"
#include "game/player/character_movement_script.h"
#include "helpers/acre_run.h"
#include "helpers/stored_int.h"
#include "helpers/world_session.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

void seed(const fs::path& saveDir, const std::map<std::string, int>& values) {
    fs::create_directories(saveDir);
    engine::KeyValueStore store(saveDir / "acre-save.sqlite");
    for (const auto& [k, v] : values) store.setInt(k, v);
    store.save();
}

std::map<std::string, int> stored(const fs::path& saveDir) {
    engine::KeyValueStore store(saveDir / "acre-save.sqlite");
    std::map<std::string, int> out;
    for (const auto& [k, v] : store.entries())
        if (const auto* i = std::get_if<int>(&v)) out[k] = *i;
    return out;
}

// From the start, round the rock and onto the buy pad of the Tutorial's second plot, the
// Storehouse (12 wood and 5 stone; its keys begin with 1 + 2 = "3").
constexpr int kStorehouseWood = 12;
const char* kToTheStorehouse = "0.2 joystick 0.7 0.7\n1.2 joystick 0.963 -0.268\n7.53 joystick 0 0\n";

struct Spending : ::testing::Test {
    acre_test::TempFolder dir;

    nlohmann::json play(const fs::path& save, const std::string& input, double seconds) {
        std::ofstream(dir / "input.txt") << input;
        const auto state = dir / "state.json";
        const auto r = acre_test::runAcre(dir, "--headless --scene Tutorial --seconds " + std::to_string(seconds) +
                                                   " --save-dir '" + save.string() + "' --input '" +
                                                   (dir / "input.txt").string() + "' --dump-state '" + state.string() + "'");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(acre_test::slurp(state));
    }
};

TEST_F(Spending, StandingOnTheFirstPlotWithEnoughWoodBuysItAndStoresTheUnlock) {
    const auto save = dir / "save";
    seed(save, {{"1Wood", 8}, {"1Tutorial OldOak gone", 1}});  // the oak would stand in reach on the way
    // Up the path and a little to the right from the start onto the first plot's pad.
    const auto state = play(save, "0.2 joystick 0.5 0.87\n4.6 joystick 0 0\n", 8.0);
    const auto s = stored(save);
    EXPECT_EQ(s.at("2PlotUnlocked"), 1);
    EXPECT_EQ(s.at("2WoodOwed"), 0);
    EXPECT_EQ(s.at("1Wood"), 4);
    bool listed = false;
    for (const auto& plot : state["plots"])
        if (plot["path"] == "Plots/FirstPlot") listed = plot["unlocked"] == true;
    EXPECT_TRUE(listed) << state["plots"];
    EXPECT_TRUE(acre_test::dumpedObject(state, "Plots/FirstPlot/Building"));
    EXPECT_TRUE(acre_test::dumpedObject(state, "Plots/Storehouse/BuyTrigger")) << "its successors go on sale";
}


// Killed while the Storehouse takes its wood, the save holds as much wood as was not paid in:
// the next launch owes what was stored and, paid up, has spent exactly the price.
TEST_F(Spending, KilledMidPaymentTheNextLaunchOwesExactlyWhatWasStored) {
    const auto save = dir / "save";
    seed(save, {{"1Wood", 40}, {"1Stone", 20}, {"2PlotUnlocked", 1}});
    std::ofstream(dir / "walk.txt") << kToTheStorehouse;
    // Short frames stretch the payment over many of them, so the watcher sees it under any load.
    const pid_t pid = acre_test::spawnAcre({"--headless", "--frame-time", "0.0002", "--scene", "Tutorial", "--save-dir",
                                            save.string(), "--input", (dir / "walk.txt").string()},
                                           "/dev/null");
    ASSERT_GT(pid, 0);
    int owed = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        owed = acre_test::storedInt(save / "acre-save.sqlite", "3WoodOwed").value_or(-1);
        if (owed > 0 && owed < kStorehouseWood) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(owed > 0 && owed < kStorehouseWood) << "never seen mid-payment";

    const auto s = stored(save);
    const int left = s.at("3WoodOwed");
    EXPECT_EQ(s.at("1Wood"), 40 - (kStorehouseWood - left)) << "every unit paid in is off the count, and no more";
    EXPECT_EQ(s.count("3PlotUnlocked"), 0u);

    play(save, kToTheStorehouse, 12.0);
    const auto after = stored(save);
    EXPECT_EQ(after.at("3PlotUnlocked"), 1);
    EXPECT_EQ(after.at("3WoodOwed"), 0);
    EXPECT_EQ(after.at("1Wood"), 40 - kStorehouseWood);
}

// In-process sessions on a seeded save, for what the state dump does not show.
struct Session : acre_test::WorldSession {
    explicit Session(const fs::path& save) : WorldSession(save, "Tutorial") {}
    game::CharacterHealthScript& health() { return *find("Player").getComponent<game::CharacterHealthScript>(); }
};

// Raw meat goes in at the fire, cooked meat comes out at the player's feet and is eaten.
TEST(SpendingAtTheFire, CookedMeatIsEatenAndTheHealthRises) {
    acre_test::TempFolder dir;
    seed(dir / "save", {{"1RawMeat", 2}});
    Session game(dir / "save");
    const float before = game.health().tempcharacterhealth;
    ASSERT_LT(before, 90.0f) << "every world begins hungry enough to eat";
    game.placePlayer(game.find("Stations/Fire").position() + glm::vec3(0, 0, -2.4f));
    game.run(2.0);
    EXPECT_EQ(stored(dir / "save").at("12CookedMeat"), 2) << "both cooked and lying in their slots";
    EXPECT_EQ(game.health().tempcharacterhealth, before) << "none eaten yet";
    game.placePlayer(game.find("Stations/Fire/Slots/Slot0/Rest").position());
    game.run(0.5);
    const auto s = stored(dir / "save");
    EXPECT_EQ(s.at("1RawMeat"), 0);
    EXPECT_EQ(game.health().tempcharacterhealth, std::min(100.0f, before + 35.0f)) << "cooked meat heals 35";
    EXPECT_EQ(s.at("12CookedMeat"), 1) << "one eaten, the other lies there";
    EXPECT_EQ(s.at("1Player_Spawn_Position"), 1);
    EXPECT_GT(game.find("Canvas/PlayerHealth").localScale.x, 0.5f) << "the bar shows the heal";
}

// Away from the fire the drain takes the health to 0 and stops there; the next creature strike
// kills, and 2 seconds later the player is back at the fire it last stood by, at half health.
TEST(SpendingAtTheFire, AwayFromTheFireThePlayerDiesAndComesBackAtIt) {
    acre_test::TempFolder dir;
    seed(dir / "save", {{"1Player_Spawn_Position", 1}});
    Session game(dir / "save");
    game.run(5.5);  // the fire has stood 5 seconds: respawns go to it from now on
    game.health().tempcharacterhealth = 2.0f;  // a long walk away from any fire
    game.run(12.0);
    EXPECT_EQ(game.health().tempcharacterhealth, 0.0f);
    auto& movement = *game.find("Player").getComponent<game::CharacterMovementScript>();
    EXPECT_FALSE(movement.CharacterDieCheck) << "the drain alone never kills";

    game.find("Player").sendMessage("GetHit", 2);  // a boar's strike
    EXPECT_TRUE(movement.CharacterDieCheck);
    game.run(2.1);
    EXPECT_FALSE(movement.CharacterDieCheck);
    EXPECT_EQ(game.health().tempcharacterhealth, 50.0f);
    EXPECT_FLOAT_EQ(game.health().HealthFillBar->fillAmount, 0.5f);
    EXPECT_LT(glm::distance(game.find("Player").position(), game.find("Stations/Fire/Respawn").position()), 0.05f);
}

// A plot that stops taking payment for lack of what it asks, while the player stands on it, says
// so over the character: what is still missing, and once some has come in (a payment starts
// only when the plot is entered), to step off and back on; which then pays.
TEST(SpendingOnAPlot, RunningOutSaysWhatIsMissingAndOnceItCameHowToPay) {
    acre_test::TempFolder dir;
    seed(dir / "save", {{"1Wood", 3}});  // one short of the first plot's 4
    Session game(dir / "save");
    const glm::vec3 pad = game.find("Plots/FirstPlot/BuyTrigger/Volume").position();
    game.run(2.5);  // past what a world's start may say
    game.placePlayer(pad);
    game.run(0.3);
    EXPECT_EQ(game.notice(), "") << "paying";
    game.run(1.5);
    EXPECT_EQ(stored(dir / "save").at("2WoodOwed"), 1);
    EXPECT_EQ(game.notice(), "Need 1 more wood");
    game.run(3.0);
    EXPECT_EQ(game.notice(), "Need 1 more wood") << "said again while it holds, though the bubble hides itself";

    game::ResourcesCurrencyScript::addcurrency.raise(0, 3);  // a tree chopped from the pad
    game.run(0.5);
    EXPECT_EQ(game.notice(), "Step off and back on to pay");
    EXPECT_EQ(stored(dir / "save").at("2WoodOwed"), 1) << "a payment starts only when the plot is entered";

    // Walked off (a move by hand would end the contact without an exit) and back on.
    auto& stick = engine::Input::of(game.runtime().services());
    stick.setScriptedAxes({0.001f, -1.0f});
    game.run(1.5);
    stick.setScriptedAxes({0.0f, 0.0f});
    game.run(2.5);
    EXPECT_FALSE(game.scene().find("Canvas/PlayerNotice")) << "off the plot it is not said again";
    stick.setScriptedAxes({0.001f, 1.0f});
    game.run(1.5);
    stick.setScriptedAxes({0.0f, 0.0f});
    game.run(1.5);
    EXPECT_EQ(stored(dir / "save").at("2PlotUnlocked"), 1);
}

// On a plot with more than one need it names each that is missing.
TEST(SpendingOnAPlot, APlotWithSeveralNeedsNamesEachThatIsMissing) {
    acre_test::TempFolder dir;
    seed(dir / "save", {{"2PlotUnlocked", 1}});
    Session game(dir / "save");
    game.run(0.5);
    game.placePlayer(game.find("Plots/Storehouse/BuyTrigger/Volume").position());
    game.run(1.0);
    EXPECT_EQ(game.notice(), "Need 12 more wood, 5 more stone");
}

// Killed where it stood to pay or to be shown a price, the character is out of there: the plot
// takes nothing more from it and the upgrade price leaves the screen (it used to stay up across
// the map until the next world).
TEST(SpendingAtTheFire, DyingOnAPlotEndsItsPayment) {
    acre_test::TempFolder dir;
    seed(dir / "save", {{"1Player_Spawn_Position", 1}, {"1Wood", 40}, {"1Stone", 20}, {"2PlotUnlocked", 1}});
    Session game(dir / "save");
    game.run(5.5);  // respawns go to the fire from now on
    game.placePlayer(game.find("Plots/Storehouse/BuyTrigger/Volume").position());
    game.run(1.0);
    const int owed = stored(dir / "save").at("3WoodOwed");
    ASSERT_GT(owed, 0);
    ASSERT_LT(owed, kStorehouseWood) << "the payment is under way";
    game.health().tempcharacterhealth = 0.0f;
    game.find("Player").sendMessage("GetHit", 2);
    game.run(5.0);
    EXPECT_EQ(stored(dir / "save").at("3WoodOwed"), owed);
    EXPECT_EQ(stored(dir / "save").count("3PlotUnlocked"), 0u);
}

TEST(SpendingAtTheFire, DyingAtTheUpgradeStationTakesItsPriceOffTheScreen) {
    acre_test::TempFolder dir;
    seed(dir / "save", {{"1Player_Spawn_Position", 1}});
    Session game(dir / "save");
    game.run(5.5);
    game.placePlayer(game.find("Props/UpgradeStationSpot/Trigger").position());
    game.run(0.5);
    ASSERT_TRUE(game.scene().find("Canvas/UpgradeStationSpotPanel")) << "standing there, the price shows";
    ASSERT_TRUE(game.scene().find("Canvas/UpgradeButton"));
    game.health().tempcharacterhealth = 0.0f;
    game.find("Player").sendMessage("GetHit", 2);
    game.run(2.5);
    EXPECT_LT(glm::distance(game.find("Player").position(), game.find("Stations/Fire/Respawn").position()), 0.05f);
    EXPECT_FALSE(game.scene().find("Canvas/UpgradeStationSpotPanel"));
    EXPECT_FALSE(game.scene().find("Canvas/UpgradeButton"));
}

}  // namespace
