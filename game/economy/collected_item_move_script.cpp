#include "game/economy/collected_item_move_script.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "game/core/delegate_script.h"
#include "game/economy/item_flight.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
constexpr float kArrived = 0.05f;
constexpr std::size_t kTypicalPathLength = 8;
}  // namespace

CollectedItemMoveScript::CollectedItemMoveScript() {
    // Paths are refilled in place on every flight; room up front keeps play free of allocation.
    movepointlist.reserve(kTypicalPathLength);
}

void CollectedItemMoveScript::onEnable() {
    handlers_.add<&CollectedItemMoveScript::MovementFunction>(DelegateScript::fixedupdatefunction);
}

void CollectedItemMoveScript::onDisable() {
    movepointlist.clear();
    Counter = 1;
}

void CollectedItemMoveScript::ListSet(const std::vector<engine::SceneObject*>& transformlist) {
    movepointlist.clear();
    for (engine::SceneObject* point : transformlist)
        movepointlist.push_back(point ? point->position() : object().position());
    Counter = 1;
    MoveCheck = true;
    // A path without a point after its start has nowhere to go; an item left spinning in the
    // air for good would be a visible leftover, so it simply vanishes.
    if (movepointlist.size() < 2 && isActiveAndEnabled()) arrive(false);
}

void CollectedItemMoveScript::arrive(bool withSound) {
    if (withSound) item_flight::playCollectSound(DelegateScript::resourcesuseaudiosource, ResourceID);
    MoveCheck = false;
    object().setActive(false);
}

void CollectedItemMoveScript::MovementFunction() {
    if (!MoveCheck) return;
    item_flight::spin(object(), RotateValue);
    if (Counter >= static_cast<int>(movepointlist.size())) return;
    const glm::vec3 goal = movepointlist[static_cast<std::size_t>(Counter)];
    const float step = Speed * static_cast<float>(runtime().clock.deltaTime);
    const glm::vec3 now = item_flight::moveTowards(object().position(), goal, step);
    object().setPosition(now);
    if (glm::length(goal - now) >= kArrived) return;
    ++Counter;
    if (Counter >= static_cast<int>(movepointlist.size())) arrive(true);
}

}  // namespace game
