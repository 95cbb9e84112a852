#include "engine/physics/box_collider.h"


#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::buildShape(const glm::vec3& scale) {
    const glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // The default margin is taken from inside the box; thin boxes need a thinner one.
    const float minHalf = std::min({half.x, half.y, half.z});
    if (minHalf < box->getMargin()) box->setMargin(minHalf * 0.5f);
    return box;
}

}  // namespace engine
