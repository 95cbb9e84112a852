// What leads a player through the worlds as their scene files set it up: the creature the first
// world's fight hint names is on the screen where the player starts, its last hint says what is
// next on the way to the cave as the world opens up, and in the later worlds the arrow at the
// player's feet points along their way.
#include "engine/render/camera.h"
#include "engine/store/key_value_store.h"
#include "game/guidance/hint_arrow.h"
#include "game/guidance/metal_on_boarding_script.h"
#include "game/guidance/on_boarding_script.h"
#include "game/guidance/step_hint.h"
#include "helpers/temp_folder.h"
#include "helpers/world_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace {

game::StepHint& hint(acre_test::WorldSession& game, int step) {
    return *game.find("Canvas/Hints/Step" + std::to_string(step)).getComponent<game::StepHint>();
}

TEST(TutorialHints, TheFightHintsCreatureIsOnTheScreenWhereThePlayerStartsInEitherOrientation) {
    acre_test::TempFolder dir;
    acre_test::WorldSession game(dir.path(), "Tutorial");
    game.run(1.0);  // the camera has settled behind the player
    auto* onboarding = game.find("GameManager").getComponent<game::OnBoardingScript>();
    ASSERT_TRUE(onboarding);
    onboarding->OnBoardingArrowActive(1);
    const engine::SceneObject* creature = hint(game, 1).target();
    ASSERT_TRUE(creature) << "the hint names its creature";
    const auto* camera = engine::Camera::main(game.scene());
    ASSERT_TRUE(camera);
    for (const glm::vec2 screen : {glm::vec2(720, 1280), glm::vec2(1280, 720)}) {
        const glm::vec3 p = camera->worldToScreenPoint(creature->position(), screen);
        EXPECT_GT(p.z, 0.0f);
        // Clear of the screen's edges by a body's width.
        EXPECT_TRUE(p.x > 60 && p.x < screen.x - 60 && p.y > 60 && p.y < screen.y - 60)
            << screen.x << "x" << screen.y << ": at " << p.x << ", " << p.y;
    }
}

// A marker steps aside while it would only be in the way: over the boar the player fights (over
// its health bar and the character's), over the metal while it is used up and grows back; it is
// back once the player has walked off and once the metal has grown back.
TEST(GuideMarkers, StepAsideNearWhatTheyMarkAndWhileItIsUsedUp) {
    acre_test::TempFolder dir;
    {
        engine::KeyValueStore store(dir / "acre-save.sqlite");
        store.setInt("6Tutorial Bridge open", 1);
        store.save();
    }
    acre_test::WorldSession game(dir.path(), "Tutorial");
    const auto shown = [&](const std::string& marker) { return game.scene().find(marker + "/Bob") != nullptr; };
    game.find("GameManager").getComponent<game::OnBoardingScript>()->OnBoardingArrowActive(1);
    game.run(0.1);
    ASSERT_TRUE(game.scene().find("Creatures/Boar/BoarMarker")) << "the fight hint marks the boar";
    EXPECT_TRUE(shown("Creatures/Boar/BoarMarker"));
    const glm::vec3 start = game.find("Player").position();
    game.placePlayer(game.find("Creatures/Boar").position() + glm::vec3(2.5f, 0, 0));
    game.run(0.1);
    EXPECT_FALSE(shown("Creatures/Boar/BoarMarker")) << "in the fight";
    game.placePlayer(start);
    game.run(0.1);
    EXPECT_TRUE(shown("Creatures/Boar/BoarMarker"));

    game::MetalOnBoardingScript::arrowset.raise(1, true);  // after the first upgrade: to the metal
    game.run(0.1);
    const std::string metal = "Props/MetalSpot/MetalMarker";
    ASSERT_TRUE(game.scene().find(metal));
    EXPECT_TRUE(shown(metal));
    engine::SceneObject& rock = game.find("Props/MetalSpot");
    for (int hit = 0; hit < 40 && game.scene().find("Props/MetalSpot/Inner"); ++hit) {
        rock.sendMessage("GetWeaponLevel", 2);
        rock.sendMessage("GetHit", 1);
        game.run(0.05);
    }
    ASSERT_FALSE(game.scene().find("Props/MetalSpot/Inner")) << "used up";
    EXPECT_FALSE(shown(metal)) << "nothing to mine there while it grows back";
    game.run(30.0);
    ASSERT_TRUE(game.scene().find("Props/MetalSpot/Inner")) << "grown back";
    EXPECT_TRUE(shown(metal));
}

struct TheWayHint : ::testing::Test {
    acre_test::TempFolder dir;
    int saves = 0;

    // A session on a fresh save holding `values`, in `world`.
    std::unique_ptr<acre_test::WorldSession> open(const std::string& world, const std::map<std::string, int>& values) {
        const auto save = dir / std::to_string(++saves);
        std::filesystem::create_directories(save);
        {
            engine::KeyValueStore store(save / "acre-save.sqlite");
            for (const auto& [key, value] : values) store.setInt(key, value);
            store.save();
        }
        return std::make_unique<acre_test::WorldSession>(save, world);
    }
    // What the last hint is about, shown as after the first visit to the fire.
    std::string leadsTo(const std::map<std::string, int>& values, bool metalTooHard = false) {
        auto game = open("Tutorial", values);
        game->find("GameManager").getComponent<game::OnBoardingScript>()->OnBoardingArrowActive(6);
        if (metalTooHard) game::MetalOnBoardingScript::arrowset.raise(0, true);
        game->run(0.1);
        said_ = hint(*game, 6).Label ? hint(*game, 6).Label->text : "";
        const engine::SceneObject* target = hint(*game, 6).target();
        return target ? target->path() : "nothing";
    }
    std::string said_;  // what the last hint said then
    // What the arrow at the player's feet points at.
    std::string pointsAt(const std::string& world, const std::map<std::string, int>& values) {
        auto game = open(world, values);
        game->run(0.1);
        const engine::SceneObject* target = game->find("Player/HintArrow").getComponent<game::HintArrow>()->target();
        return target ? target->path() : "nothing";
    }
};

// The bridge's and the gate's steps point where their words send the player: to more wood, or to
// the metal the gate asks for, while too little is held, then to the pad.
TEST_F(TheWayHint, LeadsOverTheBridgeToTheGateAndTheWallAndToTheStationWhenTheMetalIsTooHard) {
    EXPECT_EQ(leadsTo({}), "nothing");
    EXPECT_EQ(said_, "Chop more wood for the bridge");
    EXPECT_EQ(leadsTo({{"1Wood", 6}}), "Props/Bridge/Buy");
    EXPECT_EQ(leadsTo({{"6Tutorial Bridge open", 1}}), "Props/MetalSpot");
    EXPECT_EQ(said_, "Mine metal for the gate at the marked rock");
    EXPECT_EQ(leadsTo({{"6Tutorial Bridge open", 1}, {"1Metal", 2}}), "Props/MetalSpot") << "the gate asks for 3";
    EXPECT_EQ(leadsTo({{"6Tutorial Bridge open", 1}, {"1Metal", 3}}), "nothing");
    EXPECT_EQ(said_, "Mine stone for the gate") << "it asks for 4 stone too";
    EXPECT_EQ(leadsTo({{"6Tutorial Bridge open", 1}, {"1Metal", 3}, {"1Stone", 4}}), "Props/YardGate/Buy");
    EXPECT_EQ(said_, "Open the gate: stand on its plot");
    EXPECT_EQ(leadsTo({{"6Tutorial Bridge open", 1}, {"7MetalTutorial YardGate owed", 1}, {"1Metal", 1}, {"1Stone", 4}}),
              "Props/YardGate/Buy")
        << "the rest of its metal paid in already";
    EXPECT_EQ(leadsTo({{"6Tutorial Bridge open", 1}}, true), "Props/UpgradeStationSpot/Trigger");
    EXPECT_EQ(leadsTo({{"6Tutorial Bridge open", 1}, {"7Tutorial YardGate open", 1}}), "Props/Main_Cave");
}

// From beside the fire, south of the stream, the arrow to the metal leads to the bought bridge,
// not into the water.
TEST_F(TheWayHint, TheArrowLeadsOverTheBridgeToWhatLiesAcrossTheStream) {
    auto game = open("Tutorial", {{"6Tutorial Bridge open", 1}});
    game->find("GameManager").getComponent<game::OnBoardingScript>()->OnBoardingArrowActive(6);
    game->placePlayer({-6, 0, 15});
    game->run(0.2);
    const engine::SceneObject& arrow = game->find("Player/HintArrow");
    ASSERT_EQ(arrow.getComponent<game::HintArrow>()->target(), &game->find("Props/MetalSpot"));
    const glm::vec3 toBridge = game->find("Props/Bridge/Built/SouthEnd").position() - arrow.position();
    const glm::vec3 heading = arrow.forward();
    EXPECT_NEAR(std::atan2(heading.x, heading.z), std::atan2(toBridge.x, toBridge.z), 0.02);
}

TEST_F(TheWayHint, InTheLaterWorldsTheArrowPointsAtEachPlotOnTheWayWhileItIsForSaleThenAtTheWall) {
    EXPECT_EQ(pointsAt("Orchard", {}), "Props/Bridge/Buy");
    EXPECT_EQ(pointsAt("Orchard", {{"26Orchard Bridge open", 1}}), "Props/YardGate/Buy");
    EXPECT_EQ(pointsAt("Orchard", {{"26Orchard Bridge open", 1}, {"27Orchard YardGate open", 1}}), "Props/Main_Cave");
    EXPECT_EQ(pointsAt("Highlands", {}), "Props/YardGate/Buy");
    EXPECT_EQ(pointsAt("Highlands", {{"37Highlands YardGate open", 1}}), "Props/Main_Cave");
}

}  // namespace
