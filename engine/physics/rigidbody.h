#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <glm/vec3.hpp>

#include <memory>

class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

// Makes its object fall under gravity and collide, using the first solid box or capsule
// collider enabled on the same object. Removed with the component or its object.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;

    static void describe(FieldList<Rigidbody>& f) { f.field("mass", &Rigidbody::mass); }

    // Takes effect at once also on a body already falling.
    void setMass(float m);
    // A force applied over the next physics step.
    void addForce(const glm::vec3& force) { pendingForce_ += force; }
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    bool sleeping() const;
    // The collider whose shape the body uses (null until a solid collider is enabled).
    Collider* collider() const { return collider_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<btRigidBody> body_;
    Collider* collider_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    glm::vec3 pendingForce_{0.0f};
    glm::vec3 lastPosition_{0.0f};  // where the body last put its object, to notice teleports
};

}  // namespace engine
