#include "../player/player_rig.h"
#include "game/core/delegate_script.h"
#include "game/economy/tree_get_trigger_script.h"
#include "game/player/character_weapon_script.h"
#include "harvest_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using acre_test::Harvestable;
using acre_test::PlayerRig;

// The player at the origin facing +z with its reach box 0.45..1.95 ahead; targets in a row
// along x, at z = 1.5, reached as the player walks along x.
struct ReachTest : ::testing::Test, acre_test::HarvestWorld {
    acre_test::WeaponSet weapons;
    game::ResourcesHealthData data;
    game::ScaleData scale;
    PlayerRig rig;
    std::vector<Harvestable> targets;

    void load(int count, float spacing = 3.0f) {
        // The flag is static and keeps its value from the test before, so it is cleared for the
        // later check to mean something.
        game::CharacterWeaponScript::WeaponActiveCheck = false;
        data.Health = 100;
        world->load([this, count, spacing](engine::Scene& s) {
            base(s, 1);
            rig = PlayerRig::build(s, weapons, {-10, 0, 0});
            for (int i = 0; i < count; ++i)
                targets.push_back(Harvestable::build(s, "T" + std::to_string(i), data, &scale, 2,
                                                     {static_cast<float>(i) * spacing, 0.0f, 1.5f}));
        });
        world->run(3);
    }
    void walkTo(float x) {
        // Sets the position directly instead of crossing the space between, so a target that is
        // jumped over is not entered.
        rig.player->localPosition.x = x;
        world->run(3);
    }
    std::vector<engine::SceneObject*> listed() const { return rig.reach->TempObject; }
    std::vector<int> places() const {
        std::vector<int> out;
        for (auto* o : rig.reach->TempObject) out.push_back(o->getComponent<game::ResourcesHealthScript>()->TempResourceID);
        return out;
    }
};

TEST_F(ReachTest, TargetsAreListedInOrderOfEntryWithTheirPlacesAndTheAttackStarts) {
    // Targets stand at x = 0 and 2. From x = 0 the second is 2 away and out of reach; from x = 1
    // both are 1 away and inside.
    load(2, 2.0f);
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(rig.attacking());
    walkTo(0.0f);  // T0 only
    EXPECT_EQ(listed(), std::vector<engine::SceneObject*>{targets[0].object});
    EXPECT_TRUE(rig.attacking());
    EXPECT_TRUE(game::CharacterWeaponScript::WeaponActiveCheck);
    walkTo(1.0f);  // both
    EXPECT_EQ(listed(), (std::vector<engine::SceneObject*>{targets[0].object, targets[1].object}));
    EXPECT_EQ(places(), (std::vector<int>{0, 1}));
    EXPECT_EQ(rig.reach->Count, 2);
    EXPECT_EQ(rig.hits->TempObject, rig.reach->TempObject) << "the hit trigger lists the same targets";
}

TEST_F(ReachTest, RemovalRenumbersTheRestAndAnOutOfRangeIndexStillLowersTheCount) {
    load(3, 0.5f);
    walkTo(0.5f);  // all three
    ASSERT_EQ(listed().size(), 3u);

    rig.animation->LayerValueZero = false;
    rig.reach->TreeRemoveFunction(0);
    EXPECT_EQ(listed(), (std::vector<engine::SceneObject*>{targets[1].object, targets[2].object}));
    EXPECT_EQ(places(), (std::vector<int>{0, 1}));
    EXPECT_EQ(rig.reach->Count, 2);

    // No entry has index 7, so the list stays as it is while Count drops to 1. Count and the list
    // size can therefore differ.
    rig.reach->TreeRemoveFunction(7);
    EXPECT_EQ(listed().size(), 2u);
    EXPECT_EQ(rig.reach->Count, 1);
    EXPECT_EQ(places(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(rig.animation->LayerValueZero) << "targets remain: the attack goes on";

    // The higher index goes first: removing 0 first would move the other target down to 0 and
    // leave 1 out of range.
    rig.reach->TreeRemoveFunction(1);
    rig.reach->TreeRemoveFunction(0);
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(rig.animation->LayerValueZero) << "an empty list ends the attack at the end of the swing";
}

TEST_F(ReachTest, AUsedUpTargetLeavesBothListsThroughTheEventByItsPlace) {
    data.Health = 100;
    load(2, 0.5f);
    walkTo(0.25f);
    ASSERT_EQ(listed().size(), 2u);
    // With one point of health left, the next hit is the last. T0 holds place 0, so the event
    // removes index 0 from both lists and T1 moves from place 1 to 0.
    targets[0].health->tempHealth = 1;
    targets[0].hit(1);
    EXPECT_EQ(listed(), std::vector<engine::SceneObject*>{targets[1].object});
    EXPECT_EQ(rig.hits->TempObject, std::vector<engine::SceneObject*>{targets[1].object});
    EXPECT_EQ(places(), std::vector<int>{0});
    world->run(5);
    EXPECT_EQ(listed().size(), 1u) << "a disabled collider sends no exit";
}

TEST_F(ReachTest, AUsedUpTargetLeavesBothListsWhereverEachHasIt) {
    load(2, 0.5f);
    walkTo(0.25f);
    // The hit list heard the two enter the other way round; the places are the reach list's.
    rig.hits->TempObject = {targets[1].object, targets[0].object};
    ASSERT_EQ(places(), (std::vector<int>{0, 1}));
    targets[0].health->tempHealth = 1;
    targets[0].hit(1);
    EXPECT_EQ(listed(), std::vector<engine::SceneObject*>{targets[1].object});
    EXPECT_EQ(rig.hits->TempObject, std::vector<engine::SceneObject*>{targets[1].object})
        << "the target still in reach stays listed";
}

TEST_F(ReachTest, LeavingOneTargetWhileAnotherStaysKeepsTheAttackGoing) {
    load(2, 2.0f);
    walkTo(1.0f);
    ASSERT_EQ(listed().size(), 2u);
    // The exit switches the attack off; the stay of the remaining target in the same step
    // switches it on again, so every end of swing finds it wanted.
    rig.player->localPosition.x = 2.5f;
    world->run(3);
    EXPECT_EQ(listed(), std::vector<engine::SceneObject*>{targets[1].object});
    EXPECT_EQ(places(), std::vector<int>{0});
    EXPECT_FALSE(rig.animation->LayerValueZero);
    EXPECT_TRUE(rig.attacking());

    walkTo(3.0f);
    walkTo(3.6f);  // nothing left
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(rig.animation->LayerValueZero);
}

TEST_F(ReachTest, AnExitOfATargetNoLongerListedRemovesNothingElse) {
    load(2, 2.0f);
    walkTo(1.0f);
    // T0 left the list on its own (as a dead creature does) but its collider stays.
    game::DelegateScript::resourceremovefunction.raise(0);
    ASSERT_EQ(listed(), std::vector<engine::SceneObject*>{targets[1].object});
    targets[0].health->TempResourceID = 0;  // stale: its old place, now T1's
    // T0 now leaves the box with the stale place 0, which T1 holds. Removal by number alone would
    // drop T1, so the exit has to go by whether the target itself is listed.
    walkTo(2.5f);
    EXPECT_EQ(listed(), std::vector<engine::SceneObject*>{targets[1].object});
    EXPECT_EQ(rig.reach->Count, 1);
}

}  // namespace
