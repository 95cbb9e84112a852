/*
 * Uploads a mesh once into static vertex and index buffers and draws copies of it from a second,
 * streamed buffer. The constructor records the attributes in the vertex array, so draw() only
 * binds that, refreshes the copies when they changed and issues one call. The GL context must be
 * current throughout.
 */
#include "engine/render/gpu_mesh.h"

#include "engine/render/vertex_attribute.h"

#include <cstddef>
#include <cstring>

namespace engine {

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<GLsizei>(data.indices.size())), radius_(data.radius) {
    if (!data.vertices.empty()) {
        // The sphere is centred on the bounding box and reaches the farthest vertex: vertices at x
        // 0 and 2 give centre 1, radius 1. An empty mesh keeps radius 0.
        glm::vec3 lo = data.vertices.front().position, hi = lo;
        for (const auto& v : data.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        boundsCenter_ = (lo + hi) * 0.5f;
        for (const auto& v : data.vertices)
            boundsRadius_ = glm::max(boundsRadius_, glm::distance(v.position, boundsCenter_));
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    floatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    floatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    floatAttribute(2, 3, sizeof(MeshVertex), offsetof(MeshVertex, color));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // A mat4 fills four vec4 slots: locations 3 to 6, at offsets 0, 16, 32 and 48.
    for (int i = 0; i < 4; ++i)
        floatAttribute(static_cast<GLuint>(3 + i), 4, sizeof(MeshInstance), offsetof(MeshInstance, model) + sizeof(glm::vec4) * i, 1);
    floatAttribute(7, 4, sizeof(MeshInstance), offsetof(MeshInstance, tint), 1);
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() { glDeleteBuffers(1, &instances_); }

bool GpuMesh::draw(const std::vector<MeshInstance>& instances) {
    // Leaves sent_ alone, so the same copies returning after an empty frame are not sent again.
    if (instances.empty() || indexCount_ == 0) return false;
    glBindVertexArray(gl_.vao);
    // Sizes are compared first so that memcmp stays inside both arrays; a new order alone counts
    // as a change.
    const bool changed = !sentAny_ || instances.size() != sent_.size() ||
                         std::memcmp(instances.data(), sent_.data(), instances.size() * sizeof(MeshInstance)) != 0;
    if (changed) {
        // Fresh storage rather than an overwrite, so a frame still being drawn from the old
        // contents does not hold this one up.
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
                     GL_STREAM_DRAW);
        sent_ = instances;
        sentAny_ = true;
    }
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
    return changed;
}

}  // namespace engine
