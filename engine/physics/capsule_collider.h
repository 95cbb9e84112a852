#pragma once

#include "engine/physics/collider.h"

namespace engine {

// An upright capsule; height is the full length, end caps included.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;

    static void describe(FieldList<CapsuleCollider>& f) {
        describeCollider(f);
        f.field("center", &CapsuleCollider::center);
        f.field("radius", &CapsuleCollider::radius);
        f.field("height", &CapsuleCollider::height);
    }

protected:
    std::unique_ptr<btCollisionShape> buildShape(const glm::vec3& scale) override;
    glm::vec3 shapeCenter() const override { return center; }
    glm::vec4 shapeSizes() const override { return glm::vec4(radius, height, 0.0f, 0.0f); }
};

// The Bullet capsule for a full height and radius (shared with the character controller).
std::unique_ptr<btCollisionShape> makeCapsuleShape(float radius, float height);

}  // namespace engine
