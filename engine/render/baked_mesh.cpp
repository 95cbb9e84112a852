/*
 * Turns many placed copies of a mesh into one world-space vertex buffer with lighting already in
 * the colours, then draws chosen copies through an index buffer. bake() fixes the nearest-first
 * slot order and the bounds; select() uses both to write indices with the near copies in front.
 * drawNear() and drawFar() then draw the two ranges of that buffer. The order is bake, select,
 * draw, and a new bake needs a new select.
 */
#include "engine/render/baked_mesh.h"

#include "engine/render/vertex_attribute.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace engine {
namespace {

// The constructor describes this layout to GL by stride and offsets, so the two must change
// together.
struct BakedVertex {
    glm::vec3 position;
    glm::vec3 color;
};

}  // namespace

glm::vec3 SceneLight::shade(const glm::mat4& model, glm::vec3 normal, glm::vec3 color, glm::vec3 tint) const {
    // The same steps, in the same order, as the lit vertex shader.
    const glm::vec3 c0(model[0]), c1(model[1]), c2(model[2]);
    // Dividing each column by its squared length gives the inverse transpose as long as the
    // model's axes are perpendicular. A scale of 2 on x turns (2,0,0) into (0.5,0,0). A
    // zero-length axis would divide by zero.
    const glm::vec3 n = glm::normalize(glm::mat3(c0 / glm::dot(c0, c0), c1 / glm::dot(c1, c1), c2 / glm::dot(c2, c2)) * normal);
    // The sun wraps past the edge: a dot product of -0.25 gives 0, 0 gives 0.2 and 1 gives 1.
    const float sun = glm::clamp((glm::dot(n, sunDir) + 0.25f) / 1.25f, 0.0f, 1.0f);
    const glm::vec3 ambient = glm::mix(groundLight, skyLight, n.y * 0.5f + 0.5f);
    return color * tint * (ambient + sunColor * sun);
}

BakedMesh::BakedMesh() {
    floatAttribute(0, 3, sizeof(BakedVertex), offsetof(BakedVertex, position));
    floatAttribute(2, 3, sizeof(BakedVertex), offsetof(BakedVertex, color));
    glBindVertexArray(0);
}

// An exact, order-sensitive comparison of bytes. Mesh, light and depthRow are not compared, so a
// change in those alone goes unnoticed here.
bool BakedMesh::holds(const std::vector<MeshInstance>& copies) const {
    return copies.size() == copies_.size() &&
           std::memcmp(copies.data(), copies_.data(), copies.size() * sizeof(MeshInstance)) == 0;
}

void BakedMesh::bake(const MeshData& mesh, const std::vector<MeshInstance>& copies, const SceneLight& light,
                     const glm::vec4& depthRow) {
    copies_ = copies;
    meshIndices_ = mesh.indices;
    meshVertices_ = static_cast<std::uint32_t>(mesh.vertices.size());
    glm::vec3 lo(0.0f), hi(0.0f);
    if (!mesh.vertices.empty()) lo = hi = mesh.vertices.front().position;
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The sphere is centred on the mesh's box and reaches its farthest vertex; an empty mesh gets
    // radius 0 at the origin.
    const glm::vec3 middle = (lo + hi) * 0.5f;
    float reach = 0.0f;
    for (const MeshVertex& v : mesh.vertices) reach = std::max(reach, glm::distance(v.position, middle));
    bounds_.clear();
    for (const MeshInstance& copy : copies) {
        const glm::mat4& m = copy.model;
        // The longest axis scales the radius, so scales of 1, 2 and 1 double it and the sphere
        // still encloses the copy.
        const float scale = std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])),
                                                glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                                                glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
        bounds_.emplace_back(glm::vec3(m * glm::vec4(middle, 1.0f)), reach * scale);
    }
    order_.resize(copies.size());
    std::iota(order_.begin(), order_.end(), 0u);
    // Near to far, as the camera stands now, so that the depth test turns away hidden pixels.
    std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        // View space looks down -Z, so the greater value is nearer: -2 sorts before -10. Ties keep
        // the caller's order.
        return glm::dot(depthRow, copies[a].model[3]) > glm::dot(depthRow, copies[b].model[3]);
    });
    std::vector<BakedVertex> vertices;
    vertices.reserve(copies.size() * mesh.vertices.size());
    // Vertices are stored by slot in order_, not by copy index; select() relies on this for its
    // offsets.
    for (const std::uint32_t c : order_) {
        const MeshInstance& copy = copies[c];
        for (const MeshVertex& v : mesh.vertices)
            vertices.push_back({glm::vec3(copy.model * glm::vec4(v.position, 1.0f)),
                                light.shade(copy.model, v.normal, v.color, glm::vec3(copy.tint))});
    }
    glBindBuffer(GL_ARRAY_BUFFER, gl_.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BakedVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // Old indices refer to the previous layout. Clearing these makes both draws do nothing until
    // select() rebuilds the list.
    selectedSent_.clear();
    nearCount_ = indexCount_ = 0;
}

void BakedMesh::select(const std::vector<std::uint8_t>& shown, const glm::vec3& eye, float clearRadius) {
    // The near copies are those before the first shown far one, so that the draw order stays
    // nearest first, and so does what wins where two faces lie in one plane.
    selected_.assign(shown.size(), 0);
    bool near = true;
    for (const std::uint32_t c : order_) {
        if (!shown[c]) continue;
        // Once one shown copy fails, all later ones count as far. With a clearRadius of 10 and
        // farthest points at 5, 12 and 8, the result is near, far, far.
        near = near && glm::distance(glm::vec3(bounds_[c]), eye) + bounds_[c].w < clearRadius;
        selected_[c] = near ? 2 : 1;
    }
    if (selected_ == selectedSent_) return;
    scratch_.clear();
    nearCount_ = 0;
    for (std::size_t slot = 0; slot < order_.size(); ++slot) {
        if (!selected_[order_[slot]]) continue;
        // With 24 vertices per mesh, slot 3 starts at vertex 72.
        const auto base = static_cast<std::uint32_t>(slot) * meshVertices_;
        for (const std::uint32_t i : meshIndices_) scratch_.push_back(base + i);
        // Near slots all come first, so the last one seen leaves the length of the near range.
        if (selected_[order_[slot]] == 2) nearCount_ = static_cast<GLsizei>(scratch_.size());
    }
    // The index buffer binding is part of the vertex array, so this bind decides which buffer
    // glBufferData fills.
    glBindVertexArray(gl_.vao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(std::uint32_t)),
                 scratch_.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(scratch_.size());
    selectedSent_ = selected_;
}

void BakedMesh::drawNear() const {
    if (nearCount_ == 0) return;
    glBindVertexArray(gl_.vao);
    glDrawElements(GL_TRIANGLES, nearCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void BakedMesh::drawFar() const {
    if (indexCount_ == nearCount_) return;
    glBindVertexArray(gl_.vao);
    // The offset is in bytes: after 36 near indices, drawing starts at byte 144.
    glDrawElements(GL_TRIANGLES, indexCount_ - nearCount_, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(nearCount_) * sizeof(std::uint32_t)));
    glBindVertexArray(0);
}

}  // namespace engine
