/*
 * Ties a collider's registration with the physics world to its component's enabled state. A
 * non-null world_ marks a registered collider; PhysicsWorld sets and clears it, so the removal
 * paths here can be called twice without harm. Disabling keeps the shape and Bullet object, while
 * releaseShape and rebuild drop them.
 */
#include "engine/physics/collider.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_glue.h"
#include "engine/physics/physics_world.h"

#include <btBulletCollisionCommon.h>

namespace engine {

namespace physics {
bool sameFamily(const Collider& a, const Collider& b) {
    const SceneObject& oa = a.object();
    const SceneObject& ob = b.object();
    return &oa == &ob || oa.isDescendantOf(ob) || ob.isDescendantOf(oa);
}
}  // namespace physics

Collider::Collider() = default;

Collider::~Collider() {
    // Components are disabled before they are destroyed; this only guards odd teardown paths.
    if (world_) world_->removeCollider(*this);
}

int Collider::layer() const { return object().layer; }

void Collider::onEnable() { PhysicsWorld::of(scene()).addCollider(*this); }

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

void Collider::syncTransform() {
    if (!world_) return;
    world_->placeObject(*this);
    if (bulletObject_) world_->refreshAabb(*bulletObject_);
}

void Collider::rebuild() {
    // Saved first, because releaseShape goes through removeCollider, which clears world_. An
    // unregistered collider only loses its shape here and gets a new one at its next enable.
    PhysicsWorld* w = world_;
    releaseShape();
    if (w) w->addCollider(*this);
}

void Collider::releaseShape() {
    if (world_) world_->removeCollider(*this);
    dropShape();
}

bool Collider::shapeFits(const glm::vec3& scale) const {
    return shape_ && scale == shapeScale_ && shapeSizes() == shapeSizes_;
}

// The Bullet object points at the shape, so it is freed first.
void Collider::dropShape() {
    bulletObject_.reset();
    shape_.reset();
    objectRole_ = Role::None;
}

}  // namespace engine
