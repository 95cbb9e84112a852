#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/triangle_mesh.h"

#include <vector>

class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace engine {

// A static triangle-mesh collider. Ray hits on it carry the index into mesh.triangles / 3.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Read when the collider is first enabled; later changes go through setMesh.
    TriangleMesh mesh;

    static void describe(FieldList<MeshCollider>& f) {
        describeCollider(f);
        f.field("mesh", &MeshCollider::mesh);
    }

    // Replaces the mesh; the shape follows, at once when in the world.
    void setMesh(TriangleMesh m);

protected:
    std::unique_ptr<btCollisionShape> buildShape(const glm::vec3& scale) override;
    glm::vec3 shapeCenter() const override { return glm::vec3(0.0f); }

private:
    // Bullet reads these arrays for as long as the shape lives; a shape is destroyed before
    // its arrays are replaced.
    std::vector<float> bulletVertices_;
    std::vector<int> bulletIndices_;
    std::unique_ptr<btTriangleIndexVertexArray> bulletArrays_;
    std::unique_ptr<btTriangleInfoMap> edgeInfo_;
};

}  // namespace engine
