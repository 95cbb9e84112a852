/*
 * Checks the player's health script from the drains at the start of a world through strikes,
 * healing, death and respawn. SetUp builds a wired player and runs one frame, after which health
 * stands at 80 of 100. The tests send the same messages the game would, or set the health directly
 * to get near an edge, then move the clock to just before and just after a deadline. Health,
 * speed, fill bars and clip set are read from the components, while showing and hiding the bar is
 * counted from the scale events the listener records.
 */
#include "game/player/character_health_script.h"

#include "../economy/harvest_world.h"
#include "engine/animation/skinned_mesh_shape.h"
#include "engine/physics/character_controller.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/icon_image.h"
#include "game/core/delegate_script.h"
#include "game/core/update_script.h"
#include "game/player/character_movement_script.h"
#include "player_rig.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using acre_test::PlayerRig;
using game::CharacterHealthScript;

// Damage table: 0 the drain (1), 1 a strike (5), 2 the start drain (1); heal table 10, 30, 500.
struct HealthTest : ::testing::Test, acre_test::HarvestWorld {
    acre_test::WeaponSet weapons;
    game::ScaleData pop;
    PlayerRig rig;
    CharacterHealthScript* health = nullptr;
    game::CharacterMovementScript* movement = nullptr;
    engine::SkinnedMeshShape* body = nullptr;
    engine::IconImage* fill = nullptr;
    engine::IconImage* trailing = nullptr;
    engine::SceneObject* bar = nullptr;
    engine::SceneObject* start = nullptr;

    void SetUp() override {
        // Both flags are static and outlive a test's world. Some tests change them, so they are
        // set again here before the world is loaded.
        game::UpdateScript::HealthDectectCheck = true;
        game::GameControllerScript::SpawnCheck = false;
        world->load([this](engine::Scene& s) {
            base(s, 1);
            rig = PlayerRig::build(s, weapons);
            rig.player->addComponent<engine::CharacterController>();
            rig.player->addComponent<engine::MeshRenderer>();
            body = &rig.player->addComponent<engine::SkinnedMeshShape>();
            movement = &rig.player->addComponent<game::CharacterMovementScript>();
            // The base speed. A drain call takes 1/100 of it per point of damage, here 0.02.
            movement->speed = 2.0f;
            bar = &s.createObject("Bar", rig.player);
            fill = &s.createObject("Fill", bar).addComponent<engine::IconImage>();
            trailing = &s.createObject("Trailing", bar).addComponent<engine::IconImage>();
            health = &rig.player->addComponent<CharacterHealthScript>();
            health->characteranimationscript = rig.animation;
            health->charactermovementscript = movement;
            health->TriggerScript = rig.reach;
            health->HealthObject = bar;
            health->scaledata = &pop;
            health->HealthFillBar = fill;
            health->SmoothHealthFillBar = trailing;
            health->skinedmeshrenderer = body;
            // The order matters: strike() and drain() send a position in this table, not an
            // amount.
            health->characterhealthdetect = {{"drain", 1}, {"strike", 5}, {"start", 1}};
            // HealthAddFunction also takes a position: 0 heals 10, 2 heals 500.
            health->CharacterHealthAdd = {10, 30, 500};
            health->DieParticle = &s.createObject("Poof");
            health->DieParticle->setActive(false);
            start = &s.createObject("Start");
            // Away from the origin, where the player stands, so that a respawn here can be told
            // from staying in place.
            start->localPosition = {4, 0, 4};
            // The GameManager comes from base(), which therefore has to run earlier in this
            // callback.
            s.find("GameManager")->getComponent<game::GameControllerScript>()->StartPosition = start;
        });
        world->frame();
    }

    // Entry 1 of the damage table, so each strike costs 5 points.
    void strike() { rig.player->sendMessage("GetHit", 1); }
    // Entry 0, one point, sent as the animation event that drives the drain.
    void drain() { rig.player->sendMessage("AnimationEvent", 0); }
    void wait(double s) { world->runUntil(world->runtime.clock.time + s); }
};

// Each world begins with 40 calls of damage 2, 20 of which apply; the speed drops on each
// call made while health was above 0.
TEST_F(HealthTest, StartsLoweredByTwentyStartDrainsWithBarBodyAndClipSetToMatch) {
    // The "2" above is the table position, whose damage is 1: 20 applied calls take 100 down to
    // 80.
    EXPECT_FLOAT_EQ(health->tempcharacterhealth, 80);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.8f);
    EXPECT_FLOAT_EQ(body->getBlendShapeWeight(0), 80);
    EXPECT_EQ(rig.anim->clipSet(), "Strong");
    // All 40 calls lower the speed: 2.0 - 40 * 0.02 = 1.2. The tolerance covers the rounding of
    // many small float steps.
    EXPECT_NEAR(movement->tempspeed, 2.0f - 40 * 2.0f / 100, 1e-4);
    // The listener applies the final scale at once, so the bar is active but has no size.
    EXPECT_EQ(bar->localScale, glm::vec3(0)) << "shown at scale zero";
}

TEST_F(HealthTest, TheDrainAppliesEverySecondCallToHealthButEveryCallToSpeed) {
    const float speed = movement->tempspeed;
    drain();
    drain();
    EXPECT_FLOAT_EQ(health->tempcharacterhealth, 79) << "two calls, one applied";
    drain();
    // The third call applies again, so of each pair the first one counts: 80 goes to 79, stays at
    // 79, then goes to 78.
    EXPECT_FLOAT_EQ(health->tempcharacterhealth, 78);
    // Three calls cost 0.06 although only two touched the health.
    EXPECT_NEAR(movement->tempspeed, speed - 3 * 0.02f, 1e-4);

    game::UpdateScript::HealthDectectCheck = false;  // near a station
    drain();
    // Two calls, because a single one might be the skipped one of a pair and would prove nothing.
    drain();
    EXPECT_FLOAT_EQ(health->tempcharacterhealth, 78);
    EXPECT_NEAR(movement->tempspeed, speed - 3 * 0.02f, 1e-4);
}

TEST_F(HealthTest, HealingClampsAtTheTotalAndTheSpeedAtItsBase) {
    rig.player->getComponent<CharacterHealthScript>()->HealthAddFunction(2);
    // 80 + 500 would be 580; the total of 100 is the limit. The speed likewise climbs from 1.2 to
    // 2.0 and stops there.
    EXPECT_FLOAT_EQ(health->tempcharacterhealth, 100);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(movement->tempspeed, 2.0f);
}

// A strike that takes health to 0 does not kill, nor does the drain at 0; the next strike does.
// Two seconds later the character is back at half health, full speed, at the start position.
TEST_F(HealthTest, TheStrikeAtZeroKillsAndTheCharacterComesBackAtHalfHealth) {
    // Exactly one strike's damage, so that the next strike lands on 0 without going below it.
    health->tempcharacterhealth = 5;
    strike();
    EXPECT_FLOAT_EQ(health->tempcharacterhealth, 0);
    EXPECT_EQ(rig.anim->clipSet(), "Tired");
    EXPECT_FALSE(movement->CharacterDieCheck);
    // Taken after the strike, so the comparison below covers the two drains alone.
    const float speed = movement->tempspeed;
    drain();
    drain();
    EXPECT_FLOAT_EQ(movement->tempspeed, speed) << "the drain at 0 leaves the speed";
    EXPECT_FALSE(movement->CharacterDieCheck);

    // Gives the reach list an entry, so that finding it empty after the death shows that dying
    // clears it.
    rig.reach->TempObject.push_back(rig.player);
    strike();
    EXPECT_TRUE(movement->CharacterDieCheck);
    EXPECT_TRUE(rig.reach->TempObject.empty());
    EXPECT_FALSE(rig.player->getComponent<engine::CharacterController>()->enabled());
    EXPECT_FALSE(rig.player->getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_TRUE(health->DieParticle->activeSelf());
    // 1.9 and then 0.2 seconds put the checks on both sides of the 2-second respawn.
    wait(1.9);
    EXPECT_TRUE(movement->CharacterDieCheck);
    wait(0.2);
    EXPECT_FALSE(movement->CharacterDieCheck);
    // Half of the total of 100; the fill and the blend shape follow as 0.5 and 50.
    EXPECT_FLOAT_EQ(health->tempcharacterhealth, 50);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(body->getBlendShapeWeight(0), 50);
    EXPECT_EQ(rig.anim->clipSet(), "Tired");
    EXPECT_FLOAT_EQ(movement->tempspeed, 2.0f);
    EXPECT_TRUE(rig.player->getComponent<engine::CharacterController>()->enabled());
    EXPECT_TRUE(rig.player->getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FALSE(health->DieParticle->activeSelf());
    EXPECT_EQ(rig.player->position(), start->position());
}

// Once a station has stood for 5 s the respawn goes through the spawn event instead.
TEST_F(HealthTest, WithTheStationCheckpointOnTheRespawnGoesThroughTheSpawnEvent) {
    game::GameControllerScript::SpawnCheck = true;
    // Already at 0, so a single strike kills.
    health->tempcharacterhealth = 0;
    strike();
    wait(2.1);
    // Nothing in this world handles the spawn event, so the position stays at the origin and not
    // at `start`. Health comes back all the same.
    EXPECT_EQ(rig.player->position(), glm::vec3(0)) << "no station took it: it stays where it died";
    EXPECT_FLOAT_EQ(health->tempcharacterhealth, 50);
}

// The bar pops on the first hit or heal and hides 3 s after the later of the two.
TEST_F(HealthTest, TheBarHidesThreeSecondsAfterTheLastHitOrHeal) {
    // Building the world already raised scale events; clearing them makes the counts below start
    // from the strike.
    listener->pops.clear();
    strike();
    ASSERT_EQ(listener->pops.size(), 1u);
    wait(2.0);
    health->HealthAddFunction(0);
    EXPECT_EQ(listener->pops.size(), 1u) << "already up: no second pop";
    // Now 3.1 s after the hit but only 1.1 s after the heal. If the hit's own wait hid the bar, a
    // second event would be here.
    wait(1.1);
    EXPECT_EQ(listener->pops.size(), 1u) << "the hit's wait is over but the heal's is not";
    // 5.1 s after the hit and 3.1 s after the heal, whose wait ended at 5.0 s.
    wait(2.0);
    EXPECT_EQ(listener->pops.size(), 2u) << "hidden 3 s after the heal";
    EXPECT_EQ(bar->localScale, glm::vec3(0));
}

// The bar is hidden while the character is dead: the waits of the hit and heal before the death
// end without showing it, and the respawn brings it up for its own 3 seconds.
TEST_F(HealthTest, NoEarlierHitOrHealShowsTheBarDuringADeath) {
    health->tempcharacterhealth = 5;
    // 5 + 10 = 15, which the three strikes of 5 below bring to exactly 0 without killing.
    health->HealthAddFunction(0);
    for (int i = 0; i < 3; ++i) strike();
    ASSERT_FLOAT_EQ(health->tempcharacterhealth, 0);
    wait(1.5);
    // The deadly strike comes 1.5 s after the others, so their 3-second waits end about halfway
    // through the 2 seconds of death.
    strike();
    ASSERT_TRUE(movement->CharacterDieCheck);
    // Drops the events from before the death, so that anything recorded from here on happened
    // during or after it.
    listener->pops.clear();
    wait(1.9);
    EXPECT_TRUE(listener->pops.empty()) << "the earlier waits ended during the death";
    wait(0.2);
    EXPECT_FALSE(movement->CharacterDieCheck);
    EXPECT_EQ(listener->pops.size(), 1u) << "shown on coming back";
    // The respawn comes about 2 s after the deadly strike and starts a new 3-second wait, which is
    // over by this check.
    wait(3.1);
    EXPECT_EQ(listener->pops.size(), 2u) << "and hidden 3 s later";
}

// The main fill jumps to 0.8 at once, while the trailing one climbs from 0 and needs 0.8 / 0.25 =
// 3.2 seconds to catch up.
TEST_F(HealthTest, TheTrailingFillFollowsAtAQuarterPerSecond) {
    EXPECT_FLOAT_EQ(trailing->fillAmount, 0.0f);
    wait(1.0);
    // The tolerance is worth about 0.08 s of movement, which leaves room for the clock advancing
    // in whole frames.
    EXPECT_NEAR(trailing->fillAmount, 0.25f, 0.021f);
    wait(3.5);
    // After 4.5 s an unlimited climb would be at 1.125; the exact 0.8 shows that the trailing fill
    // stops at the main one.
    EXPECT_FLOAT_EQ(trailing->fillAmount, 0.8f);
}

}  // namespace
