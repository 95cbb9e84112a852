#pragma once

#include "engine/render/gpu_mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/vertex_arrays.h"

#include "engine/render/gl_api.h"
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// The light of the lit shader, for colours worked out ahead of time.
struct SceneLight {
    glm::vec3 sunDir, sunColor, skyLight, groundLight;
    // What the lit shader gives a vertex of `color` and model-space `normal` under `model`, `tint`.
    glm::vec3 shade(const glm::mat4& model, glm::vec3 normal, glm::vec3 color, glm::vec3 tint) const;
};

// Copies of one mesh that stand still, laid out once in world space with their light worked out,
// so a frame draws them in one call with no per-copy or lighting work. Copies out of view are
// left out of the index list, which is rebuilt only when what is in view changes.
class BakedMesh {
public:
    BakedMesh();

    // Whether these are the copies laid out last.
    bool holds(const std::vector<MeshInstance>& copies) const;
    // Lays out `copies` of `mesh`, nearest first along `depthRow` (a view matrix's third row).
    void bake(const MeshData& mesh, const std::vector<MeshInstance>& copies, const SceneLight& light,
              const glm::vec4& depthRow);
    // Sorts the copies whose `shown` entry (one per copy, in the order given to bake) is set into
    // those wholly within `clearRadius` of `eye` and the rest, for drawNear and drawFar.
    void select(const std::vector<std::uint8_t>& shown, const glm::vec3& eye, float clearRadius);
    // The copies selected as near, which no fog reaches and so may skip it.
    void drawNear() const;
    void drawFar() const;

private:
    VertexArrays gl_;
    std::vector<MeshInstance> copies_;
    std::vector<std::uint32_t> order_;  // copy drawn n-th
    std::vector<std::uint32_t> meshIndices_;
    std::uint32_t meshVertices_ = 0;
    std::vector<glm::vec4> bounds_;  // world centre and radius of each copy
    std::vector<std::uint8_t> selected_;  // per copy: 0 hidden, 1 far, 2 near
    std::vector<std::uint8_t> selectedSent_;
    std::vector<std::uint32_t> scratch_;
    GLsizei nearCount_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace engine
