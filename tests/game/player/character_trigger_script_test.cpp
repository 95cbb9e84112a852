/*
 * Moves a player with a character controller into tagged trigger volumes and checks how the weapon
 * station, cave end, world gate, plot and food routes respond. A test passes load() a lambda that
 * adds its own volumes to the common scene, then goTo() shifts the player and runs frames so that
 * entering and leaving are reported. Results are read from the scripts, from objects switched on
 * or off, and from RouteListener, which keeps the collect and grab events. A saved level has to be
 * in the store before load() builds the player.
 */
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/subscriptions.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/store/key_value_store.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/core/update_script.h"
#include "game/economy/pooling_script.h"
#include "game/economy/resource_id_script.h"
#include "game/player/character_health_script.h"
#include "game/player/character_movement_script.h"
#include "game/player/character_trigger_script.h"
#include "game/player/character_weapon_script.h"
#include "game/player/weapon_data.h"
#include "game/stations/convert_item_move_script.h"
#include "game/stations/end_trigger_script.h"
#include "game/stations/ground_build_script.h"
#include "game/stations/ground_trigger_script.h"
#include "game/stations/weapon_upgrade_building_script.h"
#include "helpers/temp_folder.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using game::CharacterTriggerScript;

// Writes down the collect events and grab effects the routing raises.
class RouteListener : public engine::Component {
public:
    // Each entry holds index, check and fire ID in the order the delegate passes them, so tests
    // can compare whole tuples.
    std::vector<std::tuple<int, bool, int>> collected;
    std::vector<int> grabs;
    void onCollect(int index, bool check, int fireID) { collected.emplace_back(index, check, fireID); }
    // The spawning object is dropped; only the resource ID tells the meals apart.
    void onGrab(int id, engine::SceneObject*) { grabs.push_back(id); }

protected:
    void onEnable() override {
        handlers_.add<&RouteListener::onCollect>(game::DelegateScript::getresourcescollect);
        handlers_.add<&RouteListener::onGrab>(game::PoolingScript::GrabParticleSpawnFunction);
    }

private:
    engine::Subscriptions handlers_{this};
};

// The player walks about with a real character controller; each volume stands apart on the x axis.
struct TriggerRouting : ::testing::Test {
    // Members are destroyed in reverse order, so the world and the store it owns go before the
    // folder that holds the save file.
    acre_test::TempFolder folder;
    acre_test::TestWorld world;
    game::WeaponData sword;
    engine::SceneObject* player = nullptr;
    engine::CharacterController* cc = nullptr;
    CharacterTriggerScript* routes = nullptr;
    game::CharacterHealthScript* health = nullptr;
    game::CharacterWeaponScript* weapon = nullptr;
    game::GameControllerScript* controller = nullptr;
    RouteListener* listener = nullptr;
    engine::KeyValueStore* store = nullptr;

    // The store exists from construction on, so a test can save a level before it calls load().
    TriggerRouting() { store = &world.runtime.services().emplace<engine::KeyValueStore>(folder / "save.sqlite"); }

    // The box is 2 wide and 2 high with its base at y = 0, so a volume at x = 10 covers 9 to 11.
    // With a parent, x is relative to that parent. It is static so that helpers outside the
    // fixture can build volumes too.
    static engine::SceneObject& volume(engine::Scene& s, const std::string& name, const std::string& tag, float x,
                                       engine::SceneObject* parent = nullptr) {
        auto& o = s.createObject(name, parent);
        o.tag = tag;
        o.localPosition = {x, 0, 0};
        auto& box = o.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 2};
        box.center = {0, 1, 0};
        return o;
    }

    void load(std::function<void(engine::Scene&)> extra) {
        sword.WeaponID = 0;
        sword.WeaponLevelSaveString = "WeaponLevel";
        sword.WeaponStartLevel = 1;
        sword.WeaponIcon = "sword";
        // Two entries, 0 and 1, so level 1 still has a next step, for 7 wood, while level 2 is
        // already past the end of the list.
        sword.weaponupgrades.resize(2);
        sword.weaponupgrades[1].weaponupgraderesources = {{"Wood", 0, 7}};
        world.load([this, extra](engine::Scene& s) {
            s.createObject("Driver").addComponent<game::UpdateScript>();
            auto& manager = s.createObject("GameManager");
            controller = &manager.addComponent<game::GameControllerScript>();
            controller->WordID = 1;
            controller->JoyStickObject = &s.createObject("Joystick");
            controller->FadeOutPanel = &s.createObject("Fade");
            // The joystick starts active and the fade panel hidden, so a route that fires shows up
            // as a change in one of them.
            controller->FadeOutPanel->setActive(false);
            listener = &s.createObject("Listener").addComponent<RouteListener>();
            player = &s.createObject("Player");
            player->tag = "Player";
            cc = &player->addComponent<engine::CharacterController>();
            weapon = &player->addComponent<game::CharacterWeaponScript>();
            weapon->WeaponDetail.push_back({"Sword", &sword, nullptr, nullptr});
            health = &player->addComponent<game::CharacterHealthScript>();
            health->characterhealthdetect = {{"drain", 1}, {"strike", 5}, {"start", 0}};
            // Amounts healed, looked up by an item's CharacterHwalthAddID: 0 gives 10 and 1 gives
            // 25.
            health->CharacterHealthAdd = {10, 25};
            routes = &player->addComponent<CharacterTriggerScript>();
            routes->characterhealthscript = health;
            routes->characterweapon = weapon;
            auto& floor = s.createObject("Floor");
            auto& ground = floor.addComponent<engine::BoxCollider>();
            // The floor reaches from x = -100 to 100 with its top at y = 0, so it lies under all
            // the volumes, the farthest of which is at 40.
            ground.size = {200, 1, 20};
            ground.center = {0, -0.5f, 0};
            // The test's own objects come last, when the player, listener and floor already exist.
            extra(s);
        });
        world.run(2);
    }

    // Walks the controller to `x` at once and lets the triggers report.
    void goTo(float x) {
        // Move takes a displacement, so the current position is subtracted, which also brings y
        // and z back to 0. The whole distance is covered in one call before a frame runs, so
        // volumes passed on the way are not entered.
        cc->Move(glm::vec3(x, 0, 0) - player->position());
        world.run(3);
    }
};

TEST_F(TriggerRouting, EachTagReachesItsTargetAndOthersAreIgnored) {
    game::WeaponUpgradeBuildingScript* station = nullptr;
    game::EndTriggerScript* end = nullptr;
    load([&](engine::Scene& s) {
        station = &volume(s, "Upgrade", "WeaponUpgradeBuilding", 10).addComponent<game::WeaponUpgradeBuildingScript>();
        end = &volume(s, "CaveEntry", "EndTrigger", 20).addComponent<game::EndTriggerScript>();
        volume(s, "Gate", "MovetoNextWorld", 30);
        volume(s, "Bush", "Untagged", 40);
    });

    // This jump passes the volumes at 10, 20 and 30 and ends in an untagged one. The joystick and
    // panel must be unchanged, which covers both the unknown tag and the volumes jumped over.
    goTo(40);
    EXPECT_TRUE(controller->JoyStickObject->activeSelf());
    EXPECT_FALSE(controller->FadeOutPanel->activeSelf());

    goTo(10);
    EXPECT_EQ(weapon->building, station);
    // The sword has no saved level and so counts as level 1, which picks entry 1 of its upgrades.
    ASSERT_EQ(station->weaponupgrade.size(), 1u) << "the price of level 1's step";
    EXPECT_EQ(station->weaponupgrade[0].AmountRequired, 7);

    goTo(20);
    EXPECT_FALSE(routes->Just1TimeEnter);
    EXPECT_FALSE(controller->JoyStickObject->activeSelf());
    // Switched back on by hand so that a second firing would be seen. The trip to 0 then leaves
    // the volume and makes the next visit a new entry.
    controller->JoyStickObject->setActive(true);
    goTo(0);
    goTo(20);
    EXPECT_TRUE(controller->JoyStickObject->activeSelf()) << "the end trigger fires once per world";

    goTo(30);
    EXPECT_TRUE(controller->FadeOutPanel->activeSelf());
}

TEST_F(TriggerRouting, AWeaponAtItsLastLevelUpdatesTheStationButShowsNoPrice) {
    // The key is the weapon ID 0 followed by the save string. Level 2 equals the number of upgrade
    // entries, so no entry is left to show.
    store->setInt("0WeaponLevel", 2);
    game::WeaponUpgradeBuildingScript* station = nullptr;
    load([&](engine::Scene& s) {
        station = &volume(s, "Upgrade", "WeaponUpgradeBuilding", 10).addComponent<game::WeaponUpgradeBuildingScript>();
    });
    goTo(10);
    EXPECT_EQ(weapon->building, station);
    EXPECT_TRUE(station->weaponupgrade.empty()) << "no price shown";
}

// The plot memory: leaving stops the remembered plot; it lapses a second later unless another
// plot volume is entered first.
TEST_F(TriggerRouting, APlotVolumeIsRememberedUntilASecondAfterLeaving) {
    game::GroundTriggerScript* a = nullptr;
    game::GroundTriggerScript* b = nullptr;
    load([&](engine::Scene& s) {
        a = &volume(s, "PlotA", "GroundTrigger", 10).addComponent<game::GroundTriggerScript>();
        b = &volume(s, "PlotB", "GroundTrigger", 20).addComponent<game::GroundTriggerScript>();
    });
    goTo(10);
    EXPECT_EQ(routes->groundtriggerscript, a);
    // Position 15 lies between the two volumes, so this leaves A without entering B.
    goTo(15);
    world.runUntil(world.runtime.clock.time + 0.5);
    EXPECT_EQ(routes->groundtriggerscript, a) << "still remembered half a second after leaving";
    goTo(20);
    EXPECT_EQ(routes->groundtriggerscript, b);
    // By now more than 1.7 seconds have passed since leaving A. A forget routine still running
    // from then would have cleared B after the first second.
    world.runUntil(world.runtime.clock.time + 1.2);
    EXPECT_EQ(routes->groundtriggerscript, b) << "entering stopped the first forget routine";
    goTo(25);
    // The frames run by goTo plus 1.05 seconds carry the clock just past the one-second limit.
    world.runUntil(world.runtime.clock.time + 1.05);
    EXPECT_EQ(routes->groundtriggerscript, nullptr);
}

// A food item as the pools hand it out: the pick-up volume on a child of the item.
struct Item {
    engine::SceneObject* root;
    game::ConvertItemMoveScript* move;
};

Item convertedItem(engine::Scene& s, const std::string& name, float x, int index, int heal) {
    auto& root = s.createObject(name);
    root.localPosition = {x, 0, 0};
    auto* move = &root.addComponent<game::ConvertItemMoveScript>();
    move->IndexID = index;
    move->CharacterHwalthAddID = heal;
    // The IDs differ from the index so that each can be told apart in the log: 5 appears among the
    // grabs, 3 as the last value of the collect event.
    move->ResourceID = 5;
    move->BoneFireID = 3;
    // The child sits at local x = 0, so its volume surrounds the item. The tag is on the child
    // while the script is on the root, so the route has to find the script through the parent.
    TriggerRouting::volume(s, "Pick", "CollectFood", 0, &root);
    return {&root, move};
}

TEST_F(TriggerRouting, FoodIsEatenOnlyBelowTheThresholdAndCountsAtItsStation) {
    Item meat{}, stray{};
    engine::SceneObject* apple = nullptr;
    load([&](engine::Scene& s) {
        meat = convertedItem(s, "Meat", 10, 1, 0);
        // An index of -1 belongs to no station, and heal entry 1 restores 25.
        stray = convertedItem(s, "Stray", 20, -1, 1);
        // The apple carries tag, collider and resource script on one object, unlike the two
        // converted items.
        apple = &volume(s, "Apple", "CollectFood", 30);
        auto& id = apple->addComponent<game::ResourceIDScript>();
        id.SetData(3, true);
        id.CharacterHwalthAddID = 0;
    });
    health->tempcharacterhealth = 90;  // exactly the total less the threshold
    goTo(10);
    EXPECT_TRUE(meat.root->activeSelf()) << "not hungry enough";
    EXPECT_TRUE(listener->grabs.empty());

    // The limit is strict: at 90 the food stays, at 89 it is eaten.
    health->tempcharacterhealth = 89;
    // The player is still standing in the volume, so it has to leave and return for a new entry to
    // be reported.
    goTo(0);
    goTo(10);
    // The whole item is switched off, not just the child that was touched.
    EXPECT_FALSE(meat.root->activeSelf());
    EXPECT_FLOAT_EQ(health->tempcharacterhealth, 99);
    EXPECT_EQ(listener->collected, (std::vector<std::tuple<int, bool, int>>{{1, false, 3}}));

    // The first meal left health at 99, too high to eat again, so it is lowered. The stray then
    // gives 50 + 25 = 75.
    health->tempcharacterhealth = 50;
    goTo(20);
    EXPECT_FALSE(stray.root->activeSelf());
    EXPECT_FLOAT_EQ(health->tempcharacterhealth, 75);
    EXPECT_EQ(listener->collected.size(), 1u) << "a negative index notifies no station";

    // At 75 the player is still below the limit and needs no reset; heal entry 0 brings it to 85.
    goTo(30);
    EXPECT_FALSE(apple->activeSelf());
    EXPECT_FLOAT_EQ(health->tempcharacterhealth, 85);
    // A plain resource reports its own ID 3 as the index and 0 as the fire ID.
    EXPECT_EQ(listener->collected.back(), std::make_tuple(3, false, 0));
    // The middle 5 is the stray's: it notified no station but still plays its effect.
    EXPECT_EQ(listener->grabs, (std::vector<int>{5, 5, 3})) << "the grab effect plays for every meal";
}

}  // namespace
