/*
 * Strikes a cave wall in a small world and follows it from the first hit to the open entrance: the
 * counter falls, stones drop in turn, and the last one opens the way. `load` builds the scene and
 * fills the fixture's pointers, so it comes before any hit, and calling it again starts over with
 * a new wall. Hits reach the cave as messages or direct calls; what it sends out through the
 * game's static events is written down by a listener in the same scene. Some of the state is
 * static and outlives a scene, which the last test uses.
 */
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/subscriptions.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text_label.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/core/static_variable_script.h"
#include "game/economy/resources_data_script.h"
#include "game/guidance/on_boarding_script.h"
#include "game/stations/cave_script.h"
#include "engine/store/key_value_store.h"
#include "helpers/temp_folder.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stands in for the player's reach list, the hit-sound pool, the catalogue and the walkers.
class CaveListener : public engine::Component {
public:
    // Holds the ids the wall was given through SetID, not the argument of the hit.
    std::vector<int> removed;
    std::vector<int> hitSoundsOf;
    std::vector<std::vector<engine::SceneObject*>> paths;

    void onRemove(int id) { removed.push_back(id); }
    // There is no source to lend here; the sound is still counted, by the clip request that
    // follows.
    engine::AudioSource* onHitSource() { return nullptr; }
    engine::AudioSource* onHitClip(int id, engine::AudioSource* source) {
        // The id is the cave's ResourceID, so one entry stands for one hit sound.
        hitSoundsOf.push_back(id);
        return source;
    }
    void onPath(const std::vector<engine::SceneObject*>& path) { paths.push_back(path); }

protected:
    void onEnable() override {
        handlers_.add<&CaveListener::onRemove>(game::DelegateScript::resourceremovefunction);
        handlers_.add<&CaveListener::onHitSource>(game::DelegateScript::resourceshitaudiosource);
        handlers_.add<&CaveListener::onHitClip>(game::ResourcesDataScript::ResourceHitAudioSource);
        handlers_.add<&CaveListener::onPath>(game::DelegateScript::caveunlockdelegate);
    }

private:
    engine::Subscriptions handlers_{this};
};

struct CaveTest : ::testing::Test {
    // Declared before the world and so destroyed after it: the store in the world's services lets
    // go of its file before the folder goes.
    acre_test::TempFolder folder;
    acre_test::TestWorld world;
    game::CaveScript* cave = nullptr;
    CaveListener* listener = nullptr;
    engine::TextLabel* counter = nullptr;
    engine::BoxCollider* wall = nullptr;
    engine::SceneObject* entry = nullptr;
    engine::SceneObject* caveHint = nullptr;
    std::vector<engine::SceneObject*> stones, path;

    // A world with its controller and tutorial, and a cave whose stones need `hits` each.
    CaveTest() { world.runtime.services().emplace<engine::KeyValueStore>(folder / "save.sqlite"); }

    void load(std::vector<int> hits) {
        // A test may load several times, and the old pointers belong to the scene being replaced.
        stones.clear();
        path.clear();
        world.load([this, hits](engine::Scene& s) {
            auto& manager = s.createObject("GameManager");
            manager.addComponent<game::StaticVariableScript>();
            auto& steps = manager.addComponent<game::OnBoardingScript>();
            // The cave's hint is step 6, so the list needs seven entries even though the others
            // play no part.
            for (int i = 0; i < 7; ++i) steps.onboarding.push_back({&s.createObject("Step" + std::to_string(i)), false});
            caveHint = steps.onboarding[6].OnBoardingObject;
            manager.addComponent<game::GameControllerScript>().onboardingscript = &steps;
            listener = &s.createObject("Listener").addComponent<CaveListener>();

            auto& root = s.createObject("Main_Cave");
            root.tag = "Resources";
            wall = &root.addComponent<engine::BoxCollider>();
            counter = &s.createObject("Counter", &root).addComponent<engine::TextLabel>();
            entry = &s.createObject("Entry", &root);
            entry->tag = "EndTrigger";
            cave = &root.addComponent<game::CaveScript>();
            cave->CounterText = counter;
            cave->boxcollider = wall;
            cave->EnterTrigger = entry;
            cave->ResourceID = 1;
            for (std::size_t i = 0; i < hits.size(); ++i) {
                stones.push_back(&s.createObject("Stone" + std::to_string(i), &root));
                // The counter starts at the sum of these hits, and stones fall in the order they
                // are added.
                cave->cavestonescript.push_back({stones.back(), hits[i]});
            }
            for (int i = 0; i < 3; ++i) path.push_back(&s.createObject("Path" + std::to_string(i)));
            cave->GoInsideTheCave = path;
        });
        world.frame();
    }
    // Goes by method name, as a message, with an id of 0 or more for the player; helpers hit with
    // -1.
    void playerHit() { cave->object().sendMessage("GetHit", 2); }
    // Opening changes three things together: the entry trigger comes on, the wall's collider goes
    // off and the static flag is set. Checking all three catches a wall that opens only in part.
    bool open() const { return entry->activeSelf() && !wall->enabled() && game::StaticVariableScript::CaveWallDestroy; }
};

TEST_F(CaveTest, StonesOfThreeAndTwoHitsFallAtTheThirdAndFifthHit) {
    load({3, 2});
    EXPECT_EQ(counter->text, "5");
    EXPECT_FALSE(entry->activeSelf());
    EXPECT_EQ(world.runtime.scene()->find("Main_Cave"), &cave->object());

    const std::vector<std::string> shown{"4", "3", "2", "1", "0"};
    // One row per hit, read after it. The first stone uses up hits 1 to 3 and the second hits 4
    // and 5, so the rows change at the third and the fifth.
    const std::vector<std::vector<bool>> standing{{true, true}, {true, true}, {false, true}, {false, true}, {false, false}};
    for (int hit = 0; hit < 5; ++hit) {
        EXPECT_FALSE(open()) << "before hit " << hit + 1;
        playerHit();
        EXPECT_EQ(counter->text, shown[static_cast<std::size_t>(hit)]) << "hit " << hit + 1;
        EXPECT_EQ((std::vector<bool>{stones[0]->activeSelf(), stones[1]->activeSelf()}), standing[static_cast<std::size_t>(hit)])
            << "hit " << hit + 1;
    }
    EXPECT_TRUE(open());
    // Round brackets make five entries of 1; braces would make the two entries 5 and 1.
    EXPECT_EQ(listener->hitSoundsOf, (std::vector<int>(5, 1))) << "every hit plays the wall's hit sound";
    EXPECT_FALSE(caveHint->activeSelf()) << "the cave step of the tutorial ends with the opening";
}

TEST_F(CaveTest, OnlyThePlayersLastHitTakesTheWallOutOfItsReach) {
    struct Case { int lastHit; std::vector<int> removed; };
    // Id 0 is in the list because it is a player too: only a negative id marks a helper.
    for (const Case& c : {Case{-1, {}}, Case{2, {4}}, Case{0, {4}}}) {
        load({1, 1});
        cave->object().sendMessage("SetID", 4);
        // A helper takes the first stone, so that the hit under test is the last one.
        cave->GetHit(-1);
        EXPECT_TRUE(listener->removed.empty());
        cave->GetHit(c.lastHit);
        EXPECT_TRUE(open());
        EXPECT_EQ(listener->removed, c.removed) << "last hit " << c.lastHit;
    }
}

TEST_F(CaveTest, AfterAHelpersLastHitThePlayersNextSwingOnlyTakesTheWallOutOfReach) {
    load({1, 1});
    cave->object().sendMessage("SetID", 4);
    cave->GetHit(-1);
    cave->GetHit(-1);
    ASSERT_TRUE(open());
    EXPECT_TRUE(listener->removed.empty());
    playerHit();
    playerHit();
    EXPECT_EQ(counter->text, "0") << "the wall is down: no later swing counts";
    // Each late swing reports the wall again, so the receiver must cope with an id it has already
    // dropped.
    EXPECT_EQ(listener->removed, (std::vector<int>{4, 4}));
    // The two sounds are those of the helper's hits before the opening.
    EXPECT_EQ(listener->hitSoundsOf.size(), 2u) << "nor sounds";
}

TEST_F(CaveTest, AWallWithoutStonesOrWithZeroHitStonesOpensAtOnce) {
    // Even a wall with nothing to break needs one hit to open. Two stones of zero hits need two,
    // since a hit drops one stone at most.
    for (const std::vector<int>& hits : {std::vector<int>{}, std::vector<int>{0, 0}}) {
        load(hits);
        playerHit();
        if (hits.empty()) EXPECT_TRUE(open());
        else {
            EXPECT_FALSE(stones[0]->activeSelf());
            EXPECT_TRUE(stones[1]->activeSelf()) << "one stone falls per hit";
            playerHit();
            EXPECT_TRUE(open());
        }
    }
}

TEST_F(CaveTest, TheCaveTurnsActiveFiveSecondsAfterItIsEnabledAndItsPathIsWalkedOnUnlock) {
    game::StaticVariableScript::CaveActiveCheck = true;  // left over from another world
    load({1});
    EXPECT_FALSE(game::StaticVariableScript::CaveActiveCheck) << "each world starts with the flag cleared";
    // The world's clock starts with the fixture, so these absolute times are also, within a frame,
    // times since the cave was enabled.
    world.runUntil(4.9);
    EXPECT_FALSE(game::StaticVariableScript::CaveActiveCheck);
    world.runUntil(5.1);
    EXPECT_TRUE(game::StaticVariableScript::CaveActiveCheck);

    cave->CaveUnlockFunction();
    ASSERT_EQ(listener->paths.size(), 1u);
    // The same objects in the same order: the walkers follow the path as it was set up.
    EXPECT_EQ(listener->paths[0], path);
}

}  // namespace
