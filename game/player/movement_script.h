#pragma once

#include <glm/vec3.hpp>

namespace engine {
class CharacterController;
class SceneObject;
}  // namespace engine

namespace game {

// One walking step towards a point, shared by the player, the creatures and the helpers.
struct MovementScript {
    // Walks `transform` towards `Move` on its own height by MoveSpeed × frameTime through CC,
    // or places it at the point when it is closer than StopDistance.
    static void MoveFunction(engine::SceneObject& transform, glm::vec3 Move, engine::CharacterController* CC,
                             float MoveSpeed, float StopDistance, float frameTime);

    // From now on CC walks through the other characters and they through it. For the walk into
    // the cave: nobody steers it, so two walkers holding each other off would stand there for good.
    static void PassOtherCharacters(engine::CharacterController* CC);

    // The speed bonus of a character whose health falls or rises by `damage` out of `health`:
    // the full bonus `speed` spread over the health, kept within 0..speed (unchanged without health).
    static float SpeedDecrease(float tempspeed, float speed, float health, int damage);
    static float SpeedIncrease(float tempspeed, float speed, float health, int damage);
};

}  // namespace game
