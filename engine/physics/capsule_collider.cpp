/*
 * Turns a full height and a radius into a Bullet capsule, for colliders after applying the
 * object's scale.
 */
#include "engine/physics/capsule_collider.h"


#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<btCollisionShape> makeCapsuleShape(float radius, float height) {
    const float r = std::max(radius, 1e-3f);
    // Bullet takes the length between the cap centres: radius 0.5 and height 2 give 1, and a
    // height under two radii gives a sphere.
    return std::make_unique<btCapsuleShape>(r, std::max(height - 2.0f * r, 0.0f));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::buildShape(const glm::vec3& scale) {
    const float sideways = std::max(std::abs(scale.x), std::abs(scale.z));
    return makeCapsuleShape(radius * sideways, height * std::abs(scale.y));
}

}  // namespace engine
