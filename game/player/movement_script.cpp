/*
 * Steps a character across the ground and works out its speed bonus from health changes. Nothing
 * is kept here: callers hold the bonus and pass it back in.
 */
#include "game/player/movement_script.h"

#include "engine/core/scene_object.h"
#include "engine/physics/character_controller.h"

#include <algorithm>

namespace game {

void MovementScript::MoveFunction(engine::SceneObject& transform, glm::vec3 Move, engine::CharacterController* CC,
                                  float MoveSpeed, float StopDistance, float frameTime) {
    const glm::vec3 position = transform.position();
    const glm::vec3 point(Move.x, position.y, Move.z);
    const float distance = glm::length(point - position);
    // The snap sets the position directly, without going through CC or turning the character.
    if (distance < StopDistance) {
        transform.setPosition(point);
        return;
    }
    // Also keeps the division below away from zero when StopDistance is 0.
    if (distance <= 1e-5f) return;  // straight above or below: nowhere to walk
    transform.lookAt(point);
    if (CC) CC->Move((point - position) / distance * MoveSpeed * frameTime);
}

void MovementScript::PassOtherCharacters(engine::CharacterController* CC) {
    if (CC) CC->meetsCharacters = false;
}

float MovementScript::SpeedDecrease(float tempspeed, float speed, float health, int damage) {
    if (health <= 0.0f) return tempspeed;
    // With speed 2 and health 100, 25 damage takes 0.5 off the bonus, stopping at 0.
    return std::max(0.0f, tempspeed - speed / health * static_cast<float>(damage));
}

float MovementScript::SpeedIncrease(float tempspeed, float speed, float health, int damage) {
    if (health <= 0.0f) return tempspeed;
    // The same share is given back: 1.8 plus 0.5 is capped at 2.
    return std::min(speed, tempspeed + speed / health * static_cast<float>(damage));
}

}  // namespace game
