// The first world's hints as its scene file sets them up: the creature the fight hint names is on
// the screen where the player starts, and the last hint says what is next on the way to the cave
// as the world opens up.
#include "engine/render/camera.h"
#include "engine/store/key_value_store.h"
#include "game/guidance/metal_on_boarding_script.h"
#include "game/guidance/on_boarding_script.h"
#include "game/guidance/step_hint.h"
#include "helpers/temp_folder.h"
#include "helpers/world_session.h"

#include <gtest/gtest.h>

#include <map>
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

struct TheWayHint : ::testing::Test {
    acre_test::TempFolder dir;

    // The last hint's words from a save holding `values`, shown as after the first visit to the fire.
    std::string says(const std::map<std::string, int>& values, bool metalTooHard = false) {
        const auto save = dir / std::to_string(++saves);
        std::filesystem::create_directories(save);
        {
            engine::KeyValueStore store(save / "acre-save.sqlite");
            for (const auto& [key, value] : values) store.setInt(key, value);
            store.save();
        }
        acre_test::WorldSession game(save, "Tutorial");
        game.find("GameManager").getComponent<game::OnBoardingScript>()->OnBoardingArrowActive(6);
        if (metalTooHard) game::MetalOnBoardingScript::arrowset.raise(0, true);
        game.run(0.1);
        return hint(game, 6).Label->text;
    }
    int saves = 0;
};

TEST_F(TheWayHint, LeadsOverTheBridgeToTheGateAndTheWallAndToTheStationWhenTheMetalIsTooHard) {
    EXPECT_EQ(says({}), "Cross the stream: stand on the bridge plot");
    EXPECT_EQ(says({{"6Tutorial Bridge open", 1}}), "Open the gate with stone, and metal from the marked rock");
    EXPECT_EQ(says({{"6Tutorial Bridge open", 1}}, true), "Raise the pickaxe: stand at the station, press UPGRADE");
    EXPECT_EQ(says({{"6Tutorial Bridge open", 1}, {"7Tutorial YardGate open", 1}}), "Break the cave wall");
}

}  // namespace
