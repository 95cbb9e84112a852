/*
 * Eases the camera toward its target plus an offset on each frame event, then turns it to face the
 * target. ChangeOffSet picks offset and target together: index 0 follows the camera point named by
 * the player's CharacterMovementScript, other indexes the player itself. The cave event goes
 * through the same call and then swaps in the fixed view point.
 */
#include "game/player/camera_follow.h"

#include "engine/core/log.h"
#include "engine/core/rotation_math.h"
#include "engine/core/runtime.h"
#include "game/core/delegate_script.h"
#include "game/player/character_movement_script.h"

#include <algorithm>

namespace game {

void CameraFollow::describe(engine::FieldList<CameraFollow>& f) {
    f.field("Player", &CameraFollow::Player);
    f.field("target", &CameraFollow::target);
    f.field("RotationSpeed", &CameraFollow::RotationSpeed);
    f.field("smoothSpeed", &CameraFollow::smoothSpeed);
    f.field("offset", &CameraFollow::offset);
    f.field("EnvironmentPosition", &CameraFollow::EnvironmentPosition);
    f.field("IndexValue", &CameraFollow::IndexValue);
}

namespace {
engine::SceneObject* cameraPointOf(engine::SceneObject* player) {
    auto* movement = player ? player->getComponent<CharacterMovementScript>() : nullptr;
    return movement ? movement->CameraObject : nullptr;
}
}  // namespace

void CameraFollow::onStart() {
    ChangeOffSet(0);
    // Set again because ChangeOffSet leaves the target alone when the offset list is empty.
    target = cameraPointOf(Player);
}

void CameraFollow::onEnable() {
    handlers_.add<&CameraFollow::UpdateFunction>(DelegateScript::updatefunction);
    handlers_.add<&CameraFollow::ChangeOffSet>(DelegateScript::changeoffset);
    handlers_.add<&CameraFollow::CameraMoveOnTop>(DelegateScript::caveunlockdelegate);
}

void CameraFollow::UpdateFunction() {
    if (!target) return;
    const float frameTime = static_cast<float>(runtime().clock.deltaTime);
    const glm::vec3 desired = target->position() + tempOffSet;
    const glm::vec3 position = object().position();
    // The share of the gap closed is clamped to 1, so a long frame cannot overshoot: 0.125 at 0.02
    // s closes 0.25% of it.
    object().setPosition(position + (desired - position) * std::clamp(smoothSpeed * frameTime, 0.0f, 1.0f));
    const glm::vec3 look = target->position() - object().position();
    // Position and target coincide here, so there is no direction to turn to.
    if (glm::length(look) <= 1e-5f) return;
    object().setRotation(engine::nlerp(object().rotation(), engine::lookRotation(look),
                                       std::clamp(RotationSpeed * frameTime, 0.0f, 1.0f)));
}

void CameraFollow::ChangeOffSet(int Index) {
    // A bad index changes neither offset nor target.
    if (Index < 0 || static_cast<std::size_t>(Index) >= offset.size()) {
        engine::log::warning("camera offset " + std::to_string(Index) + " is not set on " + object().path());
        return;
    }
    tempOffSet = offset[Index];
    target = Index == 0 ? cameraPointOf(Player) : Player;
}

void CameraFollow::CameraMoveOnTop(const std::vector<engine::SceneObject*>&) {
    RotationSpeed = 0.5f;
    ChangeOffSet(IndexValue);
    // Has to come after ChangeOffSet, which would otherwise put the player back as target. A null
    // view point stops the camera where it is.
    target = EnvironmentPosition;
}

}  // namespace game
