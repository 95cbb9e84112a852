#include "engine/render/baked_mesh.h"

#include "engine/render/vertex_attribute.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace engine {
namespace {

struct BakedVertex {
    glm::vec3 position;
    glm::vec3 color;
};

}  // namespace

glm::vec3 SceneLight::shade(const glm::mat4& model, glm::vec3 normal, glm::vec3 color, glm::vec3 tint) const {
    // The same steps, in the same order, as the lit vertex shader.
    const glm::vec3 c0(model[0]), c1(model[1]), c2(model[2]);
    const glm::vec3 n = glm::normalize(glm::mat3(c0 / glm::dot(c0, c0), c1 / glm::dot(c1, c1), c2 / glm::dot(c2, c2)) * normal);
    const float sun = glm::clamp((glm::dot(n, sunDir) + 0.25f) / 1.25f, 0.0f, 1.0f);
    const glm::vec3 ambient = glm::mix(groundLight, skyLight, n.y * 0.5f + 0.5f);
    return color * tint * (ambient + sunColor * sun);
}

BakedMesh::BakedMesh() {
    floatAttribute(0, 3, sizeof(BakedVertex), offsetof(BakedVertex, position));
    floatAttribute(2, 3, sizeof(BakedVertex), offsetof(BakedVertex, color));
    glBindVertexArray(0);
}

bool BakedMesh::holds(const std::vector<MeshInstance>& copies) const {
    return copies.size() == copies_.size() &&
           std::memcmp(copies.data(), copies_.data(), copies.size() * sizeof(MeshInstance)) == 0;
}

void BakedMesh::bake(const MeshData& mesh, const std::vector<MeshInstance>& copies, const SceneLight& light,
                     const glm::vec4& depthRow) {
    copies_ = copies;
    meshIndices_ = mesh.indices;
    meshVertices_ = static_cast<std::uint32_t>(mesh.vertices.size());
    order_.resize(copies.size());
    std::iota(order_.begin(), order_.end(), 0u);
    // Near to far, as the camera stands now, so that the depth test turns away hidden pixels.
    std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return glm::dot(depthRow, copies[a].model[3]) > glm::dot(depthRow, copies[b].model[3]);
    });
    std::vector<BakedVertex> vertices;
    vertices.reserve(copies.size() * mesh.vertices.size());
    for (const std::uint32_t c : order_) {
        const MeshInstance& copy = copies[c];
        for (const MeshVertex& v : mesh.vertices)
            vertices.push_back({glm::vec3(copy.model * glm::vec4(v.position, 1.0f)),
                                light.shade(copy.model, v.normal, v.color, glm::vec3(copy.tint))});
    }
    glBindBuffer(GL_ARRAY_BUFFER, gl_.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BakedVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    shownSent_.clear();
    indexCount_ = 0;
}

void BakedMesh::draw(const std::vector<std::uint8_t>& shown) {
    if (shown != shownSent_) {
        scratch_.clear();
        for (std::size_t slot = 0; slot < order_.size(); ++slot) {
            if (!shown[order_[slot]]) continue;
            const auto base = static_cast<std::uint32_t>(slot) * meshVertices_;
            for (const std::uint32_t i : meshIndices_) scratch_.push_back(base + i);
        }
        glBindVertexArray(gl_.vao);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(std::uint32_t)),
                     scratch_.data(), GL_DYNAMIC_DRAW);
        indexCount_ = static_cast<GLsizei>(scratch_.size());
        shownSent_ = shown;
    }
    if (indexCount_ == 0) return;
    glBindVertexArray(gl_.vao);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace engine
