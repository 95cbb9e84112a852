#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"
#include "engine/physics/box_collider.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace game {

// A pooled food item: flies along its path, then rests at a station slot or, when it was not
// made for a station, is thrown up and falls with a rigid body for a moment.
class ConvertItemMoveScript : public engine::Component {
public:
    ConvertItemMoveScript();

    int CharacterHwalthAddID = 0;
    engine::SceneObject* TargetPosition = nullptr;
    int IndexID = 0;
    int ResourceID = 0;
    glm::vec3 RotateValue{0.0f};
    float Speed = 5.0f;
    bool MoveCheck = false;
    engine::BoxCollider* boxcollider = nullptr;
    engine::BoxCollider* boxcolliderTrigger = nullptr;
    std::vector<engine::SceneObject*> movepointlist;
    int Counter = 1;
    int BoneFireID = 0;
    bool RBcheck = false;

    static void describe(engine::FieldList<ConvertItemMoveScript>& f) {
        f.field("CharacterHwalthAddID", &ConvertItemMoveScript::CharacterHwalthAddID);
        f.field("TargetPosition", &ConvertItemMoveScript::TargetPosition);
        f.field("IndexID", &ConvertItemMoveScript::IndexID);
        f.field("ResourceID", &ConvertItemMoveScript::ResourceID);
        f.field("RotateValue", &ConvertItemMoveScript::RotateValue);
        f.field("Speed", &ConvertItemMoveScript::Speed);
        f.field("boxcollider", &ConvertItemMoveScript::boxcollider);
        f.field("boxcolliderTrigger", &ConvertItemMoveScript::boxcolliderTrigger);
        f.field("BoneFireID", &ConvertItemMoveScript::BoneFireID);
    }

    // Gives the item a path (its owner's list is only read) and whether to fall at its end.
    // Also restarts the flight of an item handed out again while it is still shown.
    void ListSet(const std::vector<engine::SceneObject*>& transformlist, bool rigidbodycheck);
    // Turns a flight under way to another path, towards the point of it the item was heading for.
    void flyOnAlong(const std::vector<engine::SceneObject*>& transformlist);
    void FixedUpdateFunction();
    void AddRigidBody(bool check);
    // Gives the item its rigid body ahead of play, switched off until the item falls.
    void prepareBody();

    // The rigid body this item is falling with, if any.
    engine::Rigidbody* rigidbody() const { return body_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine RigidBodyRemoveTimeDelay();
    void endFlight();
    void removeRigidBody();
    void switchBodyOff();
    void setColliders(bool solid, bool trigger);

    engine::Rigidbody* body_ = nullptr;

    engine::Subscriptions handlers_{this};
};

}  // namespace game
