// A creature that can bite the player can be hit back: in every world, a creature standing close
// enough to strike, on any side of the character, is in the player's reach and takes the swing.
#include "game/creatures/ai_health_script.h"
#include "game/creatures/ai_movement_script.h"
#include "game/economy/tree_get_trigger_script.h"
#include "game/player/character_weapon_script.h"
#include "helpers/temp_folder.h"
#include "helpers/world_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

bool holds(const game::TreeGetTriggerScript& reach, const engine::SceneObject& o) {
    return std::find(reach.TempObject.begin(), reach.TempObject.end(), &o) != reach.TempObject.end();
}

struct FairFight : ::testing::TestWithParam<const char*> {};

TEST_P(FairFight, ACreatureCloseEnoughToBiteIsInReachOnEverySideAndTakesTheSwing) {
    acre_test::TempFolder dir;
    acre_test::WorldSession game(dir.path(), GetParam());
    engine::Scene& scene = game.scene();

    engine::SceneObject* player = &game.find("Player");
    auto* weapon = player->getComponent<game::CharacterWeaponScript>();
    ASSERT_TRUE(weapon && weapon->treegettriggerscript && weapon->TriggerScript);
    game::AIMovementScript* creature = nullptr;
    scene.forEachComponent<game::AIMovementScript>([&](game::AIMovementScript& c) {
        if (!creature && !c.StopCheck) creature = &c;
    });
    ASSERT_TRUE(creature) << "every world has a free creature";
    auto* health = creature->object().getComponent<game::AIHealthScript>();
    ASSERT_TRUE(health);
    health->tempHealth = 1000;  // it must live through every swing of the test

    const glm::vec3 at = player->position();
    // Just inside the distance it strikes from, all round the character.
    const float d = creature->StopDistance - 0.05f;
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const float a = glm::radians(static_cast<float>(degrees));
        creature->object().setPosition(at + glm::vec3(d * std::sin(a), 0.0f, d * std::cos(a)));
        game.run(3 * acre_test::WorldSession::kFrame);
        const glm::vec3 off = creature->object().position() - player->position();
        ASSERT_LT(std::hypot(off.x, off.z), creature->StopDistance) << degrees << " degrees: close enough to bite";
        EXPECT_TRUE(holds(*weapon->treegettriggerscript, creature->object())) << degrees << " degrees: in reach";
        EXPECT_TRUE(holds(*weapon->TriggerScript, creature->object())) << degrees << " degrees: in the swing";
        const int before = health->tempHealth;
        weapon->HitObject();
        EXPECT_LT(health->tempHealth, before) << degrees << " degrees: the swing lands";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, FairFight, ::testing::Values("Tutorial", "Orchard", "Highlands"));

}  // namespace
