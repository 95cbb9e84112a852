#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 color;
};

// Indexed flat-shaded triangles. Corners are shared between faces; each triangle's last corner
// (the provoking vertex) carries that face's normal and colour, so facets stay crisp while the
// vertex count stays near the triangle count instead of three times it.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    float radius = 0.5f;                 // rough footprint, for the blob shadow

    std::size_t triangleCount() const { return indices.size() / 3; }
};

// Assembles meshes from simple solids, through a placement transform.
class MeshBuilder {
public:
    explicit MeshBuilder(std::uint32_t seed = 1) : seed_(seed ? seed : 1) {}

    // Later solids are placed through this transform.
    void setTransform(const glm::mat4& m) { transform_ = m; }
    void resetTransform() { transform_ = glm::mat4(1.0f); }
    // Each face's colour is the given one, lightened or darkened by up to this fraction.
    void setShadeJitter(float amount) { jitter_ = amount; }
    // For shapes standing on the ground and seen from above: faces looking straight down are left out.
    void dropDownwardFaces(bool drop) { dropDown_ = drop; }

    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color);
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 color);
    void box(glm::vec3 center, glm::vec3 half, glm::vec3 color);
    // A flat rectangle facing +z (eyes, cheeks, marks): two triangles instead of a box's twelve.
    void decal(glm::vec3 center, glm::vec2 half, glm::vec3 color);
    // A box whose top face is smaller (a frustum of a box), for roofs and plinths.
    void taperedBox(glm::vec3 baseCenter, glm::vec2 halfBottom, glm::vec2 halfTop, float height, glm::vec3 color);
    // Cylinder, cone (topRadius 0) or frustum standing on baseCenter.
    void prism(glm::vec3 baseCenter, float bottomRadius, float topRadius, float height, int sides, glm::vec3 color,
               float twist = 0.0f);
    // A faceted ball: an icosahedron, once subdivided when `smooth`, with its corners pushed in or out
    // by up to `roughness` of the radius.
    void ball(glm::vec3 center, glm::vec3 radii, glm::vec3 color, float roughness = 0.0f, bool smooth = false);

    MeshData take(float radius);

private:
    float nextRandom();  // 0..1
    glm::vec3 shade(glm::vec3 color);
    // A vertex at `p` to lead a face with this normal and colour: one already leading an equal
    // face, else a free one there, else a new one. Returns its index; `cost` 0, 1 or 2 in that order.
    std::uint32_t leader(glm::vec3 p, glm::vec3 normal, glm::vec3 color, bool claim, int* cost);
    std::uint32_t corner(glm::vec3 p);

    struct PositionHash {
        std::size_t operator()(const glm::vec3& p) const;
    };

    glm::mat4 transform_{1.0f};
    std::uint32_t seed_;
    float jitter_ = 0.05f;
    bool dropDown_ = false;
    MeshData data_;
    std::unordered_map<glm::vec3, std::vector<std::uint32_t>, PositionHash> at_;
    std::vector<bool> leads_;  // whether the vertex's normal and colour are some face's
};

}  // namespace engine
