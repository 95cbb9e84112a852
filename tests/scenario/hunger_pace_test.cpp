// How long a meal lasts: walking without a break, away from the fires and the creatures, a
// character fed and at full speed is not yet down to its slowest walk five minutes later.
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "game/player/character_animation_script.h"
#include "game/player/character_health_script.h"
#include "game/player/character_movement_script.h"
#include "helpers/temp_folder.h"
#include "helpers/world_session.h"

#include <gtest/gtest.h>

namespace {

TEST(HungerPace, AFullMealLastsFiveMinutesOfWalking) {
    acre_test::TempFolder dir;
    acre_test::WorldSession game(dir.path(), "Tutorial");
    engine::Runtime& runtime = game.runtime();
    engine::SceneObject& player = game.find("Player");
    game.find("Creatures").setActive(false);
    auto& health = *player.getComponent<game::CharacterHealthScript>();
    auto& movement = *player.getComponent<game::CharacterMovementScript>();
    health.tempcharacterhealth = health.CharacterHealth;
    movement.tempspeed = movement.speed;

    // West along the beach and on into whatever stands there: the character runs all the while.
    engine::Input::of(runtime.services()).setScriptedAxes({-1.0f, 0.02f});
    int walkingFrames = 0, frames = 0;
    while (runtime.clock.time < 300.0) {
        runtime.frame(1.0 / 30.0);
        ++frames;
        walkingFrames += movement.characteranimator && movement.characteranimator->Anim &&
                         movement.characteranimator->Anim->currentState(0) == "Run";
    }
    EXPECT_GT(walkingFrames, frames * 9 / 10) << "it walked, not stood";
    EXPECT_GT(movement.tempspeed, 0.0f) << "still faster than its slowest walk";
    EXPECT_GT(health.tempcharacterhealth, 30.0f) << "not yet in the weak band";
    EXPECT_LT(health.tempcharacterhealth, 70.0f) << "hungry, though";
}

}  // namespace
