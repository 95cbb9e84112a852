/*
 * Describes a box by centre and full edge lengths and supplies the shape, centre and sizes that
 * the Collider base asks for through its overrides.
 */
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    static void describe(FieldList<BoxCollider>& f) {
        describeCollider(f);
        f.field("center", &BoxCollider::center);
        f.field("size", &BoxCollider::size);
    }

    // Assigning size directly changes only the field; this also calls rebuild().
    void setSize(const glm::vec3& s) {
        size = s;
        rebuild();
    }

protected:
    std::unique_ptr<btCollisionShape> buildShape(const glm::vec3& scale) override;
    glm::vec3 shapeCenter() const override { return center; }
    glm::vec4 shapeSizes() const override { return glm::vec4(size, 0.0f); }
};

}  // namespace engine
