/*
 * Adds a fixed turn to its object's local rotation each frame, normalised so rounding errors
 * cannot build up.
 */
#include "game/presentation/rotate_script.h"

#include "engine/content/euler_angles.h"
#include "engine/core/scene_object.h"

#include <glm/geometric.hpp>

namespace game {

void RotateScript::onFrame() {
    engine::SceneObject& o = object();
    o.localRotation = glm::normalize(o.localRotation * engine::quatFromEulerDegrees(RotValue));
}

}  // namespace game
