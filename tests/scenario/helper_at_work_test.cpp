// A helper's working day in the Tutorial as its scene file sets it up: freed from its pen, it walks
// to its seat at the fire, eats the cooked items lying there, and once full works at the cave wall.
#include "app/game_session.h"
#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/character_controller.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/text_label.h"
#include "game/creatures/helper_ai_health_script.h"
#include "game/creatures/helper_ai_movement_script.h"
#include "game/player/character_animation_script.h"
#include "game/stations/cave_script.h"
#include "game/stations/ground_build_script.h"
#include "game/stations/spend_and_get_food_trigger_script.h"
#include "helpers/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct HelperAtWork : ::testing::Test {
    acre_test::TempFolder dir;
    app::GameSession session{options()};

    app::Options options() const {
        app::Options o;
        o.headless = true;
        o.saveDir = dir.path().string();
        return o;
    }
    engine::Runtime& runtime() { return session.runtime(); }
    engine::Scene& scene() { return *runtime().scene(); }
    engine::KeyValueStore& store() { return runtime().services().get<engine::KeyValueStore>(); }
    // Runs frames until `done` holds, at most `seconds` of game time; false when it never did.
    template <class Done>
    bool runUntil(Done done, double seconds) {
        const double end = runtime().clock.time + seconds;
        while (!done()) {
            if (runtime().clock.time >= end) return false;
            runtime().frame(1.0 / 60.0);
        }
        return true;
    }
};

TEST_F(HelperAtWork, AFreedHelperSitsEatsTheStationsItemsThenWalksToTheWallAndItsCounterFalls) {
    runtime().loadSceneNow("Tutorial");
    runtime().frame(1.0 / 60.0);
    engine::SceneObject* helperObject = scene().find("Helpers/Helper1");
    ASSERT_TRUE(helperObject);
    auto* helper = helperObject->getComponent<game::HelperAIMovementScript>();
    auto* health = helperObject->getComponent<game::HelperAIHealthScript>();
    game::SpendAndGetFoodTriggerScript* station = nullptr;
    scene().forEachComponent<game::SpendAndGetFoodTriggerScript>([&](game::SpendAndGetFoodTriggerScript& s) {
        const auto& list = s.helperaimovementscript;
        if (std::find(list.begin(), list.end(), helper) != list.end()) station = &s;
    });
    ASSERT_TRUE(station) << "the helper belongs to a station";
    const std::string itemsKey = station->storedKey(0);

    // Three cooked items lie at the fire when the world starts, and the bridge and the yard gate
    // on the way to the cave are bought.
    store().setInt(itemsKey, 3);
    store().setInt("6Tutorial Bridge open", 1);
    store().setInt("7Tutorial YardGate open", 1);
    store().save();
    runtime().loadSceneNow("Tutorial");
    runtime().frame(1.0 / 60.0);
    helperObject = scene().find("Helpers/Helper1");
    helper = helperObject->getComponent<game::HelperAIMovementScript>();
    health = helperObject->getComponent<game::HelperAIHealthScript>();
    ASSERT_TRUE(helper->StopCheck) << "held in its pen";

    // The player's axe breaks the pen.
    engine::SceneObject* pen = scene().find("Creatures/Helper1Pen");
    ASSERT_TRUE(pen);
    ASSERT_TRUE(runUntil([&] {
        pen->sendMessage("GetWeaponLevel", 1);
        pen->sendMessage("GetHit", 1);
        return !helper->StopCheck;
    }, 5));
    EXPECT_EQ(store().getInt("1HelperAI1", 0), 1);

    ASSERT_TRUE(runUntil([&] { return helper->animationscript->Anim->currentState(0) == "Sitting"; }, 40))
        << "it walks to its seat and sits";
    ASSERT_TRUE(runUntil([&] { return store().getInt(itemsKey, 0) < 3; }, 6)) << "it eats";
    EXPECT_GT(health->tempcharacterhealth, 0.0f);
    ASSERT_TRUE(runUntil([&] { return health->tempcharacterhealth >= health->CharacterHealth; }, 5));
    EXPECT_EQ(store().getInt(itemsKey, 0), 1) << "two meals fill it up";

    auto* cave = scene().find("Props/Main_Cave")->getComponent<game::CaveScript>();
    const std::string before = cave->CounterText->text;
    ASSERT_TRUE(runUntil([&] { return helper->animationscript->Anim->currentState(0) == "Attack_Animation"; }, 60))
        << "full, it walks to the wall";
    EXPECT_LT(glm::distance(helperObject->position(), helper->EndPositionTarget->position()), 0.01f);
    EXPECT_TRUE(runUntil([&] { return cave->CounterText->text != before; }, 5)) << "its hits count the wall down";
    EXPECT_EQ(std::stoi(cave->CounterText->text), std::stoi(before) - 1);
}

// Fed full before the bridge is bought, the helper heads for the wall and stops at the closed
// bridge; bought a while later, the bridge lets it through to its place at the wall (aimed a
// little aside, it used to slide along the bank past the bridge and stay there).
TEST_F(HelperAtWork, AHelperWaitingAtTheClosedBridgeGoesOnOnceItIsBought) {
    store().setInt("12CookedMeat", 3);
    store().setInt("7Tutorial YardGate open", 1);
    store().save();
    runtime().loadSceneNow("Tutorial");
    runtime().frame(1.0 / 60.0);
    engine::SceneObject* helperObject = scene().find("Helpers/Helper1");
    ASSERT_TRUE(helperObject);
    auto* helper = helperObject->getComponent<game::HelperAIMovementScript>();
    scene().find("Creatures/Helper1Pen")->sendMessage("GetWeaponLevel", 1);
    ASSERT_TRUE(runUntil([&] {
        scene().find("Creatures/Helper1Pen")->sendMessage("GetHit", 1);
        return !helper->StopCheck;
    }, 5));
    ASSERT_TRUE(runUntil([&] { return helper->Target == helper->EndPositionTarget; }, 60)) << "fed full, off to the wall";
    // The player cooks at the fire meanwhile, so the helper does not tire: a long push against
    // the closed bridge.
    engine::SceneObject* player = scene().find("Player");
    auto* controller = player->getComponent<engine::CharacterController>();
    controller->setEnabled(false);
    player->setPosition(scene().find("Stations/Fire/Respawn")->position());
    controller->setEnabled(true);
    runUntil([] { return false; }, 90);
    engine::SceneObject* bridge = scene().find("Props/Bridge");
    ASSERT_TRUE(bridge);
    bridge->getComponent<game::GroundBuildScript>()->GroundUnlockFunction();
    EXPECT_TRUE(runUntil([&] { return glm::distance(helperObject->position(), helper->EndPositionTarget->position()) < 0.3f; }, 60))
        << "stopped at " << helperObject->position().x << ", " << helperObject->position().z;
}

}  // namespace
