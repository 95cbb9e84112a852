#pragma once

#include "engine/render/mesh_builder.h"
#include "engine/render/vertex_arrays.h"

#include "engine/render/gl_api.h"
#include <glm/glm.hpp>

#include <vector>

namespace engine {

// Per-instance data: placement and tint.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 tint;
};

// A mesh in GPU buffers, drawn instanced: one draw call for any number of copies.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws all the instances. They are sent to the GPU only when they differ from the last
    // ones sent; returns whether they were.
    bool draw(const std::vector<MeshInstance>& instances);
    float radius() const { return radius_; }
    int triangleCount() const { return indexCount_ / 3; }
    // A sphere around the mesh in its own space, for culling.
    glm::vec3 boundsCenter() const { return boundsCenter_; }
    float boundsRadius() const { return boundsRadius_; }

private:
    VertexArrays gl_;
    GLuint instances_ = 0;
    GLsizei indexCount_ = 0;
    std::vector<MeshInstance> sent_;
    bool sentAny_ = false;
    float radius_ = 0.5f;
    glm::vec3 boundsCenter_{0.0f};
    float boundsRadius_ = 0.0f;
};

}  // namespace engine
