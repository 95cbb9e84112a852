/*
 * Forwards a component's enabling, velocity and mass to a Bullet body that PhysicsWorld adds and
 * removes. While there is no body, velocity reads zero, setVelocity does nothing and setMass only
 * stores the value.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/bullet_glue.h"
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::onEnable() { PhysicsWorld::of(scene()).addBody(*this); }

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
    // Force not yet applied must not push the body after a later enable.
    pendingForce_ = glm::vec3(0.0f);
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? physics::toGlm(body_->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (!body_) return;
    body_->activate(true);
    body_->setLinearVelocity(physics::toBt(v));
}

void Rigidbody::setMass(float m) {
    mass = m;
    if (!body_ || !collider_) return;
    // Bullet treats mass 0 as static, so the body gets at least 0.001.
    const btScalar value = std::max(m, 1e-3f);
    btVector3 inertia(0, 0, 0);
    body_->getCollisionShape()->calculateLocalInertia(value, inertia);
    body_->setMassProps(value, inertia);
    body_->updateInertiaTensor();
}

bool Rigidbody::sleeping() const { return body_ && !body_->isActive(); }

}  // namespace engine
