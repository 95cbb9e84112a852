/*
 * Builds a Bullet triangle shape from a mesh, baking the object's scale into a private copy of the
 * vertices. The shape keeps raw pointers into the member arrays, so they may change only once it
 * is gone.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletCollisionCommon.h>

namespace engine {

MeshCollider::MeshCollider() = default;

// The base destructor runs after this class's arrays are destroyed, so the shape reading them has
// to go here.
MeshCollider::~MeshCollider() { releaseShape(); }

void MeshCollider::setMesh(TriangleMesh m) {
    mesh = std::move(m);
    rebuild();
}

std::unique_ptr<btCollisionShape> MeshCollider::buildShape(const glm::vec3& scale) {
    // The previous shape is gone by now, so its arrays may be replaced.
    bulletArrays_.reset();
    edgeInfo_.reset();
    bulletVertices_.clear();
    bulletIndices_.clear();
    if (!mesh.valid() || mesh.triangles.empty()) {
        if (!mesh.triangles.empty())
            log::error("mesh collider on \"" + object().path() + "\": a triangle names a vertex that does not exist");
        // An empty shape keeps the collider registered without colliding.
        return std::make_unique<btEmptyShape>();
    }
    bulletVertices_.reserve(mesh.vertices.size() * 3);
    for (const glm::vec3& v : mesh.vertices) {
        bulletVertices_.push_back(v.x * scale.x);
        bulletVertices_.push_back(v.y * scale.y);
        bulletVertices_.push_back(v.z * scale.z);
    }
    bulletIndices_ = mesh.triangles;
    // This stores the data() pointers, so both vectors must be completely filled first; a later
    // push_back could move them.
    bulletArrays_ = std::make_unique<btTriangleIndexVertexArray>(
        mesh.triangleCount(), bulletIndices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh.vertices.size()), bulletVertices_.data(), static_cast<int>(3 * sizeof(float)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(bulletArrays_.get(), true);
    edgeInfo_ = std::make_unique<btTriangleInfoMap>();
    // The shape is left pointing at the map, so edgeInfo_ has to live as long as the shape does.
    btGenerateInternalEdgeInfo(shape.get(), edgeInfo_.get());
    return shape;
}

}  // namespace engine
