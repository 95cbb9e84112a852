/*
 * Runs a small world around GameControllerScript and checks its coin accelerator, timed scene
 * change, first-run marker, tutorial steps and upgrade message. worldScene() builds the scene, the
 * test world moves game time to chosen moments, and the save store sits in a temporary folder so
 * that each test starts without saved data. The controller is reached through its static Instance,
 * so a scene has to be loaded before the fixture's controller() is called.
 */
#include "engine/store/key_value_store.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/core/update_script.h"
#include "game/guidance/on_boarding_script.h"
#include "helpers/temp_folder.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

namespace {

using game::GameControllerScript;

struct WorldFixture : ::testing::Test {
    // Declared before the world so that it is destroyed after it, once the store no longer uses
    // its file.
    acre_test::TempFolder folder;
    acre_test::TestWorld world;
    engine::KeyValueStore* store = nullptr;

    WorldFixture() { store = &world.runtime.services().emplace<engine::KeyValueStore>(folder / "save.sqlite"); }

    // A world with a controller (and, when asked, a tutorial of `steps` hint objects).
    static engine::SceneBuilder worldScene(int wordId, std::string next, int steps = 0) {
        // Captures by copy, since a scene added under a name is built only when it is loaded,
        // after these arguments are gone.
        return [=](engine::Scene& s) {
            auto& manager = s.createObject("GameManager");
            manager.addComponent<game::UpdateScript>();
            auto& controller = manager.addComponent<GameControllerScript>();
            controller.WordID = wordId;
            controller.NextSceneName = next;
            auto& fade = s.createObject("Fade");
            fade.setActive(false);
            controller.FadeOutPanel = &fade;
            if (steps > 0) {
                auto& onboarding = s.createObject("Onboarding").addComponent<game::OnBoardingScript>();
                for (int i = 0; i < steps; ++i)
                    onboarding.onboarding.push_back({&s.createObject("Step" + std::to_string(i)), false});
                controller.onboardingscript = &onboarding;
            }
        };
    }

    // Looked up on every call, because a scene change replaces the controller.
    GameControllerScript& controller() { return *GameControllerScript::Instance; }
};

TEST_F(WorldFixture, AcceleratorRisesEveryTwoSecondsToTwentyAndResets) {
    world.load(worldScene(1, "World2"));
    world.frame();
    struct Call { double at; int expected; };
    // The first call, at 0.1 s, starts the growth: 2 is due at 2.1 s, 3 at 4.1 s, and 20 at 0.1 +
    // 19 * 2 = 38.1 s, where it stops.
    const Call calls[] = {{0.1, 1}, {1.0, 1}, {1.9, 1}, {2.2, 2}, {4.2, 3}, {39.0, 20}, {60.0, 20}};
    for (const auto& c : calls) {
        world.runUntil(c.at);
        EXPECT_EQ(controller().CoinsExcelerateFunction(), c.expected) << "at " << c.at;
    }
    controller().CoinsExcelerateResetFunction();
    EXPECT_EQ(controller().CoinsExcelerateFunction(), 1);
    // The call at 60 s started the growth again, so 2 is due at 62 s.
    world.runUntil(62.5);
    EXPECT_EQ(controller().CoinsExcelerateFunction(), 2) << "a reset re-arms the growth";
}

TEST_F(WorldFixture, ResetWhileIdleKeepsStartAndRearms) {
    world.load(worldScene(1, "World2"));
    controller().CoinsExcelerateResetFunction();
    EXPECT_TRUE(controller().check);
    EXPECT_EQ(controller().tempExcelerateValue, 1);
    world.runUntil(5.0);
    EXPECT_EQ(controller().tempExcelerateValue, 1) << "no growth before the first payment";
}

TEST_F(WorldFixture, TwoExitEntriesMakeOneTransitionAndTheSceneNameIsSavedFirst) {
    world.add("World2", worldScene(2, "World3"));
    world.load(worldScene(1, "World2"), "World1");
    world.frame();
    controller().FadePanelActiveFunction();
    world.find("Fade").setActive(false);
    controller().FadePanelActiveFunction();
    EXPECT_TRUE(world.find("Fade").activeSelf()) << "the second entry re-activates the panel";

    // Saved before the wait: a fresh store on the same file already sees it.
    {
        engine::KeyValueStore reopened(folder / "save.sqlite");
        EXPECT_EQ(reopened.getString("SceneName"), "World2");
    }
    // The change comes three seconds after the first entry. Running on to 10 s leaves time for a
    // second wait to end, had the second entry started one.
    world.runUntil(2.9);
    EXPECT_EQ(world.scene().name(), "World1");
    world.runUntil(3.1);
    EXPECT_EQ(world.scene().name(), "World2");
    EXPECT_EQ(controller().WordID, 2);
    world.runUntil(10.0);
    EXPECT_EQ(world.scene().name(), "World2") << "only one transition";
}

TEST_F(WorldFixture, FirstRunMarkerIsWrittenOnceBeforeTheFirstFrame) {
    world.load(worldScene(3, "World1"));
    // The key is the world's number followed by the marker name. Loading alone does not write it;
    // the first call to frame() does.
    EXPECT_FALSE(store->hasKey("3FirstTimeRun"));
    world.frame();
    EXPECT_EQ(store->getInt("3FirstTimeRun"), 1);
}

TEST_F(WorldFixture, DelayedTutorialStepShowsOnTheNextFrameNotAtOnce) {
    world.load(worldScene(1, "World2", 7));
    world.frame();
    EXPECT_TRUE(world.scene().find("Step0"));
    // All seven steps exist from the start. find() passes over inactive objects, so an empty
    // result means that the step is hidden.
    EXPECT_FALSE(world.scene().find("Step1"));
    controller().OnBoardingDeActiveFunction(0);
    controller().OnBoardingActiveFunction(1, 0.0f);
    EXPECT_FALSE(world.scene().find("Step1"));
    world.frame();
    EXPECT_TRUE(world.scene().find("Step1"));
    EXPECT_FALSE(world.scene().find("Step0"));
}

TEST_F(WorldFixture, UpgradeButtonRaisesTheStationNumber) {
    world.load(worldScene(1, "World2"));
    struct Listener {
        int got = -1;
        void on(int id) { got = id; }
    } listener;
    game::DelegateScript::WeaponUpgradeButton.add<&Listener::on>(&listener);
    controller().WeaponID = 4;
    world.find("GameManager").sendMessage("UpgradeWeaponFunction");
    // The event is static and the listener is a local, so it must be removed before the test
    // returns.
    game::DelegateScript::WeaponUpgradeButton.remove<&Listener::on>(&listener);
    EXPECT_EQ(listener.got, 4);
}

}  // namespace
