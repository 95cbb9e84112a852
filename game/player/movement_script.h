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
};

}  // namespace game
