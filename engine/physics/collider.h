#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A collision shape on a scene object. Solid colliders block; trigger volumes only report
// enter / stay / exit. A collider takes part while it is enabled with its object active.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    // Trigger volumes that follow their object every physics step (and so count as movers).
    bool movesWithObject = false;

    // A solid box and a pick-up volume, say.
    bool mayRepeat() const override { return true; }

    int layer() const;
    // Registered with the scene's physics world (enabled, object active).
    bool inWorld() const { return world_ != nullptr; }
    // The rigid body that carries this collider, if any.
    Rigidbody* attachedRigidbody() const { return body_; }
    // Re-reads the object's transform now (statics read it only when enabled).
    void syncTransform();

    template <class T>
    static void describeCollider(FieldList<T>& f) {
        f.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
        f.field("movesWithObject", static_cast<bool T::*>(&Collider::movesWithObject));
    }

protected:
    void onEnable() override;
    void onDisable() override;

    // The shape at the object's current scale, centred on shapeCenter().
    virtual std::unique_ptr<btCollisionShape> buildShape(const glm::vec3& scale) = 0;
    virtual glm::vec3 shapeCenter() const = 0;
    // The sizes buildShape reads besides the scale: the kept shape is rebuilt when they change.
    virtual glm::vec4 shapeSizes() const { return glm::vec4(0.0f); }
    // Makes a new shape (after a change buildShape reads that shapeSizes does not show).
    void rebuild();
    // Leaves the world and frees the shape; for subclasses whose data the shape reads.
    void releaseShape();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;

    enum class Role { None, Static, Trigger, MovingTrigger, Character, Body };

    // Whether the kept shape is what buildShape would make at `scale`.
    bool shapeFits(const glm::vec3& scale) const;
    void dropShape();

    // Shape and object outlive a disable, so switching a collider off and on again makes
    // nothing new; both go when what they were made from changes.
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> bulletObject_;  // in the world unless a rigid body carries the shape
    glm::vec3 shapeScale_{0.0f};
    glm::vec4 shapeSizes_{0.0f};
    Role objectRole_ = Role::None;  // what bulletObject_ was made for
    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
    Role role_ = Role::None;
    std::uint32_t contactId_ = 0;  // new for every registration, so a re-enable is a new contact
};

}  // namespace engine
