/*
 * Checks how health picks an animation band and a swing speed, and how an attack on the animator's
 * second layer begins, carries on and ends. The fixture builds the player rig in a fresh world.
 * Tests then call the animation script directly and advance the clock, because the animator's
 * speed, the end of the swing and the put-away follow later. runUntil takes a time on the world
 * clock, not a duration.
 */
#include "engine/core/runtime.h"
#include "game/player/character_animation_script.h"
#include "game/player/character_weapon_script.h"
#include "helpers/test_world.h"
#include "player_rig.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using acre_test::PlayerRig;

struct AnimationTest : ::testing::Test {
    acre_test::TestWorld world;
    acre_test::WeaponSet weapons;
    PlayerRig rig;
    std::vector<engine::SceneObject*> none;

    void SetUp() override {
        // The flag is static and outlives a world: a test that ends with the weapon drawn leaves
        // it true for the next one.
        game::CharacterWeaponScript::WeaponActiveCheck = false;
        world.load([this](engine::Scene& s) {
            rig = PlayerRig::build(s, weapons);
        });
        world.frame();
    }
};

TEST(HealthBand, PicksTheFirstBandHoldingTheHealthElseTheLast) {
    acre_test::TestWorld world;
    game::CharacterAnimationScript* a = nullptr;
    world.load([&](engine::Scene& s) {
        a = &s.createObject("C").addComponent<game::CharacterAnimationScript>();
        a->animationclass = {{"A", 100, 60}, {"B", 60, 30}, {"C", 40, 0}};
    });
    // Bands include both ends and may overlap: 60 fits A and B and goes to A, 35 fits B and C and
    // goes to B. 150 and -5 fit none, so they get the last band, 2.
    struct Case {
        float health;
        int band;
    } cases[] = {{100, 0}, {60, 0}, {59.5f, 1}, {30, 1}, {35, 1}, {29, 2}, {0, 2}, {150, 2}, {-5, 2}};
    for (const auto& c : cases) EXPECT_EQ(a->AnimationSelectFunction(c.health), c.band) << c.health;
    a->AnimationSelectFunction(50);
    // Halfway between 1.5 at health 0 and 3.0 at health 100: 1.5 + 1.5 * 50 / 100 = 2.25.
    EXPECT_FLOAT_EQ(a->CalculatedValue, 2.25f);
    EXPECT_FLOAT_EQ(a->TempHealth, 50.0f);
    a->animationclass.clear();
    EXPECT_EQ(a->AnimationSelectFunction(10), -1) << "no bands: nothing to pick";
}

TEST_F(AnimationTest, StartsWithTheFirstClipSetAndTheSpeedOfItsHealth) {
    EXPECT_EQ(rig.anim->clipSet(), "Strong");
    EXPECT_FLOAT_EQ(rig.animation->CalculatedValue, 1.5f);
}

TEST_F(AnimationTest, TheAttackSpeedFollowsHealthAtTheNextPhysicsStep) {
    world.frame(0.021);
    EXPECT_FLOAT_EQ(rig.anim->getFloat("AttackAnimationSpeed"), 1.5f);
    rig.animation->AnimationSelectFunction(100);
    world.frame(0.021);
    EXPECT_FLOAT_EQ(rig.anim->getFloat("AttackAnimationSpeed"), 3.0f);
}

TEST_F(AnimationTest, ATargetBackBeforeTheSwingEndsKeepsTheAttackLayerAndTheWeapon) {
    rig.animation->AnimationFunction(1, none, 1);
    EXPECT_TRUE(rig.attacking());
    world.runUntil(0.2);  // the swing has drawn the weapon
    rig.animation->AnimationFunction(0, none, 1);
    EXPECT_EQ(rig.anim->currentState(0), "Idle");
    EXPECT_TRUE(rig.attacking()) << "the swing in progress is not cut off";
    rig.animation->AnimationFunction(1, none, 1);
    // The attack was started again just before this call, so the call must leave the layer and the
    // weapon alone.
    rig.animation->SetLayerValueZero();
    world.runUntil(1.5);
    EXPECT_TRUE(rig.attacking());
    EXPECT_TRUE(game::CharacterWeaponScript::WeaponActiveCheck);
    EXPECT_FLOAT_EQ(rig.holder->localScale.x, 1.0f);
}

TEST_F(AnimationTest, NothingInReachEndsTheAttackAtTheEndOfTheSwingAndPutsTheWeaponAway) {
    rig.animation->AnimationFunction(1, none, 1);
    world.runUntil(0.3);
    EXPECT_FLOAT_EQ(rig.holder->localScale.x, 1.0f);
    EXPECT_TRUE(rig.trail->activeSelf());
    rig.animation->AnimationFunction(0, none, 1);
    // The swing runs at speed 1.5 (health 0): its end-of-swing event comes at about 0.65 s.
    world.runUntil(0.55);
    EXPECT_TRUE(rig.attacking()) << "until the end-of-swing event";
    world.runUntil(0.7);
    EXPECT_FALSE(rig.attacking());
    EXPECT_EQ(rig.anim->currentState(1), "Idle");
    EXPECT_FLOAT_EQ(rig.anim->getLayerWeight(1), 0.0f);
    EXPECT_FALSE(game::CharacterWeaponScript::WeaponActiveCheck);
    EXPECT_FALSE(rig.trail->activeSelf());
    // The swing ends at about 0.65 s and the half second runs to about 1.15 s, so 1.1 s is just
    // short of the put-away and 1.6 s well past it.
    world.runUntil(1.1);
    EXPECT_FLOAT_EQ(rig.holder->localScale.x, 1.0f) << "the put-away waits half a second";
    world.runUntil(1.6);
    EXPECT_FLOAT_EQ(rig.holder->localScale.x, 0.0f);
}

}  // namespace
