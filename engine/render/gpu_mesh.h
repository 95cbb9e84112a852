#pragma once

#include "engine/render/mesh_builder.h"

#include <epoxy/gl.h>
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

    // Uploads the instances and draws them all.
    void draw(const std::vector<MeshInstance>& instances);
    float radius() const { return radius_; }
    int vertexCount() const { return vertexCount_; }

private:
    GLuint vao_ = 0, vertices_ = 0, instances_ = 0;
    GLsizei vertexCount_ = 0;
    std::size_t instanceCapacity_ = 0;
    float radius_ = 0.5f;
};

}  // namespace engine
