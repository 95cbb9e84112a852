/*
 * Checks how the player's weapon script picks a weapon for what is in reach, draws it, lands a hit
 * and counts upgrade levels. load() builds the base world, then the player rig, then the test's
 * target; running the clock lets the attack play out, and the logs show which messages and effects
 * came of it. Upgrade tests raise the weapon delegate and read the level back from the script, the
 * store and the station. Some tests call the draw and put-away methods directly, after setting the
 * static WeaponActiveCheck where a draw needs it.
 */
#include "../economy/harvest_world.h"
#include "engine/core/runtime.h"
#include "engine/core/subscriptions.h"
#include "engine/input/vibration.h"
#include "game/core/delegate_script.h"
#include "game/creatures/ai_health_script.h"
#include "game/creatures/ai_movement_script.h"
#include "game/economy/pooling_script.h"
#include "game/player/character_weapon_script.h"
#include "game/stations/weapon_upgrade_building_script.h"
#include "player_rig.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <utility>
#include <vector>

namespace {

using acre_test::Harvestable;
using acre_test::PlayerRig;

// Writes down the messages a target receives.
class MessageLog : public engine::Component {
public:
    std::vector<std::pair<std::string, int>> got;
    bool onMessage(std::string_view message, int value) override {
        // Other messages are left out so that tests can compare the whole list. The target's own
        // health script gets the hit as well, as the tests that check both log and health rely on.
        if (message == "GetWeaponLevel" || message == "GetHit") got.emplace_back(std::string(message), value);
        return false;
    }
};

// Writes down which pool each hit effect is asked of.
class HitEffectLog : public engine::Component {
public:
    std::vector<int> pools;
    void spawned(int pool, engine::SceneObject*) { pools.push_back(pool); }
    void onEnable() override { handlers_.add<&HitEffectLog::spawned>(game::PoolingScript::HitParticleSpawnFunction); }

private:
    engine::Subscriptions handlers_{this};
};

struct WeaponTest : ::testing::Test, acre_test::HarvestWorld {
    acre_test::WeaponSet weapons;
    game::ResourcesHealthData data;
    game::ScaleData scale;
    PlayerRig rig;

    // The flag is static and outlives a test, so it is cleared here; otherwise one test's wanted
    // attack would carry into the next.
    void SetUp() override { game::CharacterWeaponScript::WeaponActiveCheck = false; }

    // The player stands with `target` in reach from the first frame on.
    template <class Build>
    void load(Build buildTarget) {
        world->load([this, buildTarget](engine::Scene& s) {
            base(s, 1);
            // Each load refills the rig, so its pointers belong to the latest scene. A test that
            // loads several times must not keep older ones.
            rig = PlayerRig::build(s, weapons);
            buildTarget(s);
        });
    }
    // The player with an upgrade station it has entered; the station and its entry volume.
    std::pair<game::WeaponUpgradeBuildingScript*, engine::BoxCollider*> loadWithStation() {
        game::WeaponUpgradeBuildingScript* station = nullptr;
        engine::BoxCollider* trigger = nullptr;
        load([&](engine::Scene& s) {
            auto& o = s.createObject("Station");
            trigger = &o.addComponent<engine::BoxCollider>();
            trigger->isTrigger = true;
            station = &o.addComponent<game::WeaponUpgradeBuildingScript>();
            station->TriggerBoxCollider = trigger;
        });
        world->frame();
        // The station is set directly instead of walking the player into its volume, so upgrades
        // have a station to refresh.
        rig.weapon->building = station;
        return {station, trigger};
    }
    // Runs the swing until its hit has landed.
    void swingOnce() { world->runUntil(world->runtime.clock.time + 0.55); }
};

// What a player sees of its weapons: entry L of a weapon's list is the price from level L to
// L + 1, a resource asked twice in one step costs both, and the last entry's level is the top.
TEST_F(WeaponTest, APlayerSeesEachWeaponsNameKeyStartAndThePriceOfItsNextLevel) {
    using Cost = game::WeaponUpgradeResources;
    // Entry 0 is empty, entry 1 asks for resource 2 twice and resource 0 once, and entry 2 asks
    // for resource 2 only.
    weapons.data[1]->weaponupgrades = {{}, {{Cost{"", 2, 5}, Cost{"", 0, 3}, Cost{"", 2, 1}}}, {{Cost{"", 2, 9}}}};
    load([](engine::Scene&) {});
    const auto& w = *rig.weapon;
    EXPECT_EQ(w.weaponCount(), 4);
    EXPECT_EQ(w.startLevel(3), 2);
    EXPECT_EQ(w.levelKey(1), w.WeaponUpgradeString(1));
    // An index beyond the four weapons gives an empty text instead of reading outside the list.
    EXPECT_EQ(w.levelKey(7), "");
    EXPECT_EQ(w.weaponName(7), "");
    // At level 1, resource 2 costs 5 + 1 = 6. Resource 4 is not asked for and costs 0, although
    // the step itself can be bought. Level 0 meets the empty entry and level 3 lies past the last
    // one, so neither can be upgraded.
    const struct {
        int level, resource, price;
        bool upgradable;
    } cases[] = {{0, 2, 0, false}, {1, 2, 6, true}, {1, 0, 3, true}, {1, 4, 0, true}, {2, 2, 9, true}, {3, 2, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(w.upgradable(1, c.level), c.upgradable) << "level " << c.level;
        EXPECT_EQ(w.upgradePrice(1, c.level, c.resource), c.price) << "level " << c.level << ", resource " << c.resource;
    }
    EXPECT_FALSE(w.upgradable(0, 1)) << "a weapon without upgrades";
}

TEST_F(WeaponTest, ATargetNeedingAWeaponNotOwnedGetsWeaponOneAndIsHitAtLevelOne) {
    data.WeaponRequiredID = 2;  // stored level 0
    data.Health = 20;
    Harvestable tree;
    MessageLog* log = nullptr;
    load([&](engine::Scene& s) {
        tree = Harvestable::build(s, "Tree", data, &scale, 3, {0, 0, 1.5f});
        log = &tree.object->addComponent<MessageLog>();
    });
    swingOnce();
    EXPECT_EQ(rig.weapon->WeaponRequiredID, 1);
    EXPECT_EQ(rig.shownModel(), 1);
    // The level sent is 0, that of the missing weapon 2, not that of weapon 1 which is drawn in
    // its place. The 1 that comes with GetHit is no level either: it stays 1 when the stored level
    // is 3.
    EXPECT_EQ(log->got, (std::vector<std::pair<std::string, int>>{{"GetWeaponLevel", 0}, {"GetHit", 1}}));
    // With three stages and 20 health, one hit at level 1 takes 20 / 2 = 10.
    EXPECT_EQ(tree.health->tempHealth, 10) << "hit at level 1";
}

TEST_F(WeaponTest, AnOwnedWeaponIsDrawnAndItsStoredLevelSent) {
    data.WeaponRequiredID = 1;
    // A stored level replaces weapon 1's start level of 1, so 3 is what the target must be told.
    store->setInt("1WeaponLevel", 3);
    Harvestable rock;
    MessageLog* log = nullptr;
    load([&](engine::Scene& s) {
        rock = Harvestable::build(s, "Rock", data, &scale, 2, {0, 0, 1.5f});
        log = &rock.object->addComponent<MessageLog>();
    });
    swingOnce();
    EXPECT_EQ(rig.shownModel(), 1);
    EXPECT_EQ(log->got, (std::vector<std::pair<std::string, int>>{{"GetWeaponLevel", 3}, {"GetHit", 1}}));
    // A scale of 1 means the draw has finished; a weapon put away ends at 0.
    EXPECT_FLOAT_EQ(rig.holder->localScale.x, 1.0f);
    // The test does not reset the count, so only a lower bound is checked.
    EXPECT_GE(engine::Vibration::count(), 1);
    EXPECT_EQ(engine::Vibration::lastMilliseconds(), 35);
}

TEST_F(WeaponTest, TheHitEffectComesFromThePoolOfWhatIsHit) {
    struct Case { const char* what; int resource; bool harvestable; int pool; };
    // The rock and the tree take their pool from their resource ID. The cave has no harvest data
    // at all and falls back to pool 0.
    for (const Case c : {Case{"Rock", 1, true, 1}, Case{"Tree", 0, true, 0}, Case{"Cave", 0, false, 0}}) {
        SCOPED_TRACE(c.what);
        // Set before the load, because the harvestable is built from this data.
        data.ResourceID = c.resource;
        HitEffectLog* effects = nullptr;
        load([&](engine::Scene& s) {
            if (c.harvestable) {
                Harvestable::build(s, c.what, data, &scale, 2, {0, 0, 1.5f});
            } else {
                auto& wall = s.createObject(c.what);
                wall.tag = "Resources";
                wall.localPosition = {0, 0, 1.5f};
                wall.addComponent<engine::BoxCollider>();
            }
            effects = &s.createObject("Effects").addComponent<HitEffectLog>();
        });
        swingOnce();
        // Stops the test here if nothing was logged, since front() on an empty vector is
        // undefined.
        ASSERT_FALSE(effects->pools.empty());
        EXPECT_EQ(effects->pools.front(), c.pool);
    }
}

TEST_F(WeaponTest, ACreatureChoosesTheModelButTheHitCarriesTheLevelOfWeaponThree) {
    MessageLog* log = nullptr;
    load([&](engine::Scene& s) {
        auto& creature = s.createObject("Creature");
        creature.tag = "Resources";
        creature.localPosition = {0, 0, 1.5f};
        creature.addComponent<engine::BoxCollider>().center = {0, 0.5f, 0};
        // Weapon 0 is asked for, so model 0 is shown. The level sent is 2 all the same, which is
        // the start level of weapon 3.
        creature.addComponent<game::AIMovementScript>().WeaponRequiredID = 0;
        creature.addComponent<game::AIHealthScript>();
        log = &creature.addComponent<MessageLog>();
    });
    swingOnce();
    EXPECT_EQ(rig.shownModel(), 0);
    EXPECT_EQ(log->got, (std::vector<std::pair<std::string, int>>{{"GetWeaponLevel", 2}, {"GetHit", 1}}));
}

// The first target in reach is used up by the swing and leaves the reach list at once; the
// next one is still hit by that same swing.
TEST_F(WeaponTest, OneSwingHitsEveryTargetInReachWhenTheFirstIsUsedUp) {
    data.WeaponRequiredID = 1;
    data.Health = 10;  // with two stages, one hit at level 1 uses it up
    // A copy, so raising its health leaves the first target at 10. Both lose 10 per hit at level
    // 1: 10 / 1 with two stages and 30 / 3 with four.
    game::ResourcesHealthData sturdy = data;
    sturdy.Health = 30;  // with four stages, three hits
    Harvestable first, second;
    load([&](engine::Scene& s) {
        first = Harvestable::build(s, "First", data, &scale, 2, {-0.4f, 0, 1.5f});
        second = Harvestable::build(s, "Second", sturdy, &scale, 4, {0.4f, 0, 1.5f});
    });
    world->run(2);
    // The order matters: the target that gets used up must come first. Its removal moves the
    // second to index 0, where a loop that simply went on to index 1 would miss it.
    ASSERT_EQ(rig.hits->TempObject, (std::vector<engine::SceneObject*>{first.object, second.object}));
    swingOnce();
    EXPECT_LE(first.health->tempHealth, 0) << "used up";
    EXPECT_EQ(second.health->tempHealth, 20) << "hit by the same swing";
    EXPECT_EQ(rig.hits->TempObject, std::vector<engine::SceneObject*>{second.object});
}

// The wall has the Resources tag but neither a harvest nor a creature script. With no required
// weapon to read, weapon 1 is drawn and no GetWeaponLevel is sent, while the hit still arrives.
TEST_F(WeaponTest, ACaveGetsWeaponOneAndNoLevel) {
    MessageLog* log = nullptr;
    load([&](engine::Scene& s) {
        auto& wall = s.createObject("Cave");
        wall.tag = "Resources";
        wall.localPosition = {0, 0, 1.5f};
        wall.addComponent<engine::BoxCollider>();
        log = &wall.addComponent<MessageLog>();
    });
    swingOnce();
    EXPECT_EQ(rig.shownModel(), 1);
    EXPECT_EQ(log->got, (std::vector<std::pair<std::string, int>>{{"GetHit", 1}}));
}

TEST_F(WeaponTest, NothingInReachShowsWeaponZero) {
    load([](engine::Scene&) {});
    world->frame();
    // With no target there is no attack to set the flag, so it is set by hand before the draw is
    // called.
    game::CharacterWeaponScript::WeaponActiveCheck = true;
    // Another model is switched on first, so the draw has to hide it as well as show model 0.
    rig.models[2]->setActive(true);
    rig.weapon->WeaponActiveFunction();
    EXPECT_EQ(rig.weapon->WeaponRequiredID, 0);
    EXPECT_EQ(rig.shownModel(), 0);

    // Without a wanted attack the clip events draw nothing.
    game::CharacterWeaponScript::WeaponActiveCheck = false;
    rig.models[0]->setActive(false);
    rig.weapon->WeaponActiveFunction();
    rig.weapon->WeaponTrailActiveFunction();
    // -1 stands for no model shown.
    EXPECT_EQ(rig.shownModel(), -1);
    EXPECT_FALSE(rig.trail->activeSelf());
}

TEST_F(WeaponTest, UpgradesCountFromTheStartLevelAndCloseTheStationAtTheLastLevel) {
    // Entries 0 to 2 exist. From start level 1 the first upgrade leads to level 2, whose entry
    // costs 12; the second leads to level 3, which has no entry, so the station closes.
    weapons.data[1]->weaponupgrades.resize(3);
    weapons.data[1]->weaponupgrades[2].weaponupgraderesources = {{"Stone", 1, 12}};
    auto [station, trigger] = loadWithStation();
    EXPECT_EQ(rig.weapon->WeaponUpgradeString(1), "1WeaponLevel");
    EXPECT_EQ(rig.weapon->WeaponLevelGet(1), 1) << "no key: the start level";

    game::DelegateScript::weaponupgrade.raise(1);
    EXPECT_EQ(rig.weapon->WeaponLevelGet(1), 2);
    ASSERT_EQ(station->weaponupgrade.size(), 1u);
    EXPECT_EQ(station->weaponupgrade[0].AmountRequired, 12);
    EXPECT_TRUE(trigger->enabled());
    {
        // A second store opens the same file while the first is still in use, so it finds only
        // what has been written to disk. The default of -1 tells a missing key from a saved level.
        engine::KeyValueStore reopened(folder / "save.sqlite");
        EXPECT_EQ(reopened.getInt("1WeaponLevel", -1), 2) << "saved at once";
    }

    game::DelegateScript::weaponupgrade.raise(1);
    EXPECT_FALSE(trigger->enabled()) << "closed at the last level";
    game::DelegateScript::weaponupgrade.raise(1);
    EXPECT_EQ(rig.weapon->WeaponLevelGet(1), 4) << "a later upgrade still counts";
}

// Levels from a damaged or edited save: the upgrade neither wraps round nor reads outside the
// list of upgrades; the station then offers nothing.
TEST_F(WeaponTest, UpgradesFromAStoredLevelOutsideTheListStayInRange) {
    weapons.data[1]->weaponupgrades.resize(3);
    engine::BoxCollider* trigger = loadWithStation().second;
    auto& store = world->runtime.services().get<engine::KeyValueStore>();
    // Adding 1 to INT_MAX would overflow, so that level stays where it is. From -5 the count goes
    // on to -4, which is still no index into the list.
    for (const int stored : {INT_MAX, -5}) {
        SCOPED_TRACE(stored);
        store.setInt("1WeaponLevel", stored);
        // The first pass closed the trigger, so it is opened again for the second to show that it
        // closes too.
        trigger->setEnabled(true);
        game::DelegateScript::weaponupgrade.raise(1);
        EXPECT_EQ(rig.weapon->WeaponLevelGet(1), stored == INT_MAX ? INT_MAX : -4);
        EXPECT_FALSE(trigger->enabled()) << "nothing to buy";
    }
}

TEST_F(WeaponTest, AWeaponMissingFromTheListIsNotOwned) {
    // Three weapons remain, 0 to 2. Asking for the level of weapon 3 gives 0, and selecting an
    // unknown weapon falls back to weapon 1.
    weapons.data.pop_back();  // no weapon 3
    load([](engine::Scene&) {});
    world->frame();
    EXPECT_EQ(rig.weapon->WeaponLevelGet(3), 0);
    EXPECT_EQ(rig.weapon->WeaponSelect(7), 1);
    game::DelegateScript::weaponupgrade.raise(9);  // no such weapon: nothing stored
    EXPECT_FALSE(store->hasKey("9WeaponLevel"));
}

TEST_F(WeaponTest, DeathHidesTheWeaponAtOnceEvenDuringADraw) {
    load([](engine::Scene&) {});
    world->frame();
    game::CharacterWeaponScript::WeaponActiveCheck = true;
    rig.weapon->WeaponActiveFunction();
    world->runUntil(world->runtime.clock.time + 0.07);  // the draw tween is under way
    rig.weapon->DieWeaponDisable();
    EXPECT_FLOAT_EQ(rig.holder->localScale.x, 0.0f);
    // Half a second gives a draw tween that was still running time to enlarge the holder again.
    // The scale staying at 0 shows that hiding the weapon also ended the draw.
    world->runUntil(world->runtime.clock.time + 0.5);
    EXPECT_FLOAT_EQ(rig.holder->localScale.x, 0.0f);
}

TEST_F(WeaponTest, TwoPutAwaysInARowEndAtZero) {
    load([](engine::Scene&) {});
    world->frame();
    // Starts from a fully drawn weapon without waiting for a draw.
    rig.holder->localScale = glm::vec3(1.0f);
    rig.weapon->WeaponDeactiveFunction();
    world->runUntil(world->runtime.clock.time + 0.3);
    // The second call comes 0.3 seconds after the first. If it shrank the holder by a fixed amount
    // from wherever it stood, the scale would end below 0.
    rig.weapon->WeaponDeactiveFunction();
    world->runUntil(world->runtime.clock.time + 1.5);
    EXPECT_FLOAT_EQ(rig.holder->localScale.x, 0.0f);
}

}  // namespace
