#include "game/stations/convert_item_move_script.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "game/core/delegate_script.h"
#include "game/economy/item_flight.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
constexpr float kArrived = 0.05f;
constexpr std::size_t kTypicalPathLength = 8;
constexpr double kRigidBodyTime = 2.0;
constexpr const char* kRemoveRoutine = "RigidBodyRemoveTimeDelay";
}  // namespace

ConvertItemMoveScript::ConvertItemMoveScript() { movepointlist.reserve(kTypicalPathLength); }

void ConvertItemMoveScript::setColliders(bool solid, bool trigger) {
    if (boxcollider) boxcollider->setEnabled(solid);
    if (boxcolliderTrigger) boxcolliderTrigger->setEnabled(trigger);
}

void ConvertItemMoveScript::onEnable() {
    MoveCheck = true;
    setColliders(false, false);
    handlers_.add<&ConvertItemMoveScript::FixedUpdateFunction>(DelegateScript::fixedupdatefunction);
}

void ConvertItemMoveScript::onDisable() {
    Counter = 1;
    // A fall cut short by a pick-up must not leave a body behind for the next hand-out.
    setColliders(false, false);
    removeRigidBody();
}

void ConvertItemMoveScript::ListSet(const std::vector<engine::SceneObject*>& transformlist, bool rigidbodycheck) {
    RBcheck = rigidbodycheck;
    movepointlist.assign(transformlist.begin(), transformlist.end());
    // An item that was still lying somewhere starts its new flight from the beginning.
    if (body_ || !MoveCheck || Counter != 1) {
        setColliders(false, false);
        removeRigidBody();
        Counter = 1;
        MoveCheck = true;
    }
}

void ConvertItemMoveScript::flyOnAlong(const std::vector<engine::SceneObject*>& transformlist) {
    movepointlist.assign(transformlist.begin(), transformlist.end());
}

void ConvertItemMoveScript::removeRigidBody() {
    stopRoutine(kRemoveRoutine);
    switchBodyOff();
}

void ConvertItemMoveScript::switchBodyOff() {
    if (!body_) return;
    // Kept for the next fall (a new one each fall would cost an allocation). Off after the
    // colliders, so that the solid one is not put back as a static first.
    body_->setEnabled(false);
    body_ = nullptr;
}

void ConvertItemMoveScript::endFlight() {
    MoveCheck = false;
    if (boxcolliderTrigger) boxcolliderTrigger->setEnabled(true);
    if (RBcheck) AddRigidBody(true);
}

void ConvertItemMoveScript::FixedUpdateFunction() {
    if (!MoveCheck) return;
    item_flight::spin(object(), RotateValue);
    if (movepointlist.empty()) {
        AddRigidBody(true);
        return;
    }
    // A path with no point after the start would leave the item turning in place, never
    // collectable; it ends its flight where it stands instead.
    if (Counter >= static_cast<int>(movepointlist.size())) {
        endFlight();
        return;
    }
    engine::SceneObject* point = movepointlist[static_cast<std::size_t>(Counter)];
    const glm::vec3 goal = point ? point->position() : object().position();
    const float step = Speed * static_cast<float>(runtime().clock.deltaTime);
    const glm::vec3 now = item_flight::moveTowards(object().position(), goal, step);
    object().setPosition(now);
    if (glm::length(goal - now) >= kArrived) return;
    ++Counter;
    if (Counter >= static_cast<int>(movepointlist.size())) endFlight();
}

void ConvertItemMoveScript::prepareBody() {
    if (!object().getComponent<engine::Rigidbody>()) object().addComponent<engine::Rigidbody>().setEnabled(false);
}

void ConvertItemMoveScript::AddRigidBody(bool check) {
    MoveCheck = false;
    if (!body_) {
        prepareBody();
        body_ = object().getComponent<engine::Rigidbody>();
        body_->setEnabled(true);
    }
    if (check) {
        auto& random = runtime().random;
        const int a = random.range(1, 10);
        const int b = random.range(20, 50);
        const int c = random.range(1, 10);
        body_->addForce(glm::vec3(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)));
    }
    setColliders(true, true);
    stopRoutine(kRemoveRoutine);
    startRoutine(kRemoveRoutine, RigidBodyRemoveTimeDelay());
}

engine::Routine ConvertItemMoveScript::RigidBodyRemoveTimeDelay() {
    co_await engine::waitSeconds(kRigidBodyTime);
    if (boxcollider) boxcollider->setEnabled(false);
    switchBodyOff();
}

}  // namespace game
