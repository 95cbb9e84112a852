/*
 * Turns solids into indexed triangles whose vertices are shared where positions are exactly equal.
 * The solids break down into quad() and triangle(), and triangle() applies the transform, derives
 * the normal, draws a shade and has leader() pick the vertex that carries both. at_ and leads_
 * refer to data_.vertices by index and grow with it, so the three change together until take()
 * hands the mesh over and empties them.
 */
#include "engine/render/mesh_builder.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace engine {

// Xorshift never turns a non-zero state into zero, and the constructor replaces seed 0 by 1. Both
// 0 and 1 can come out.
float MeshBuilder::nextRandom() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ & 0xffffff) / static_cast<float>(0xffffff);
}

glm::vec3 MeshBuilder::shade(glm::vec3 color) {
    const float k = 1.0f + (nextRandom() * 2.0f - 1.0f) * jitter_;
    return glm::clamp(color * k, glm::vec3(0.0f), glm::vec3(1.0f));
}

void MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color) {
    const glm::vec3 wa = glm::vec3(transform_ * glm::vec4(a, 1.0f));
    const glm::vec3 wb = glm::vec3(transform_ * glm::vec4(b, 1.0f));
    const glm::vec3 wc = glm::vec3(transform_ * glm::vec4(c, 1.0f));
    // Taken after the transform, so uneven scaling cannot skew it. Corners must run
    // counter-clockwise seen from outside.
    glm::vec3 n = glm::cross(wb - wa, wc - wa);
    const float len = glm::length(n);
    // The length is twice the area. Collapsed triangles, such as those of a taperedBox narrowing
    // to a point, stop here before the division.
    if (len < 1e-9f) return;
    n /= len;
    // Shaded before the drop test, so that leaving faces out does not shift the random sequence
    // for the rest.
    const glm::vec3 col = shade(color);
    if (dropDown_ && n.y < -0.999f) return;
    // Lead with whichever corner is cheapest; rotating keeps the winding.
    const glm::vec3 corners[3] = {wa, wb, wc};
    // Where no vertex exists yet, all three cost 2 and the first corner wins; a cost of 0 ends the
    // search.
    int best = 0, bestCost = 3;
    for (int k = 0; k < 3 && bestCost > 0; ++k) {
        int cost = 0;
        leader(corners[k], n, col, false, &cost);
        if (cost < bestCost) best = k, bestCost = cost;
    }
    const std::uint32_t first = corner(corners[(best + 1) % 3]);
    const std::uint32_t second = corner(corners[(best + 2) % 3]);
    const std::uint32_t last = leader(corners[best], n, col, true, nullptr);
    data_.indices.insert(data_.indices.end(), {first, second, last});
}

std::size_t MeshBuilder::PositionHash::operator()(const glm::vec3& p) const {
    const std::hash<float> h;
    return h(p.x) ^ (h(p.y) * 0x9e3779b97f4a7c15ULL) ^ (h(p.z) * 0xc2b2ae3d27d4eb4fULL);
}

// triangle() calls this without claim to price each corner, then with claim to commit one. Pricing
// adds no vertex and may return UINT32_MAX. A claimed vertex is not rewritten, which would
// recolour the face it leads.
std::uint32_t MeshBuilder::leader(glm::vec3 p, glm::vec3 normal, glm::vec3 color, bool claim, int* cost) {
    auto& here = at_[p];
    std::uint32_t free = UINT32_MAX;
    for (const std::uint32_t i : here) {
        const MeshVertex& v = data_.vertices[i];
        if (leads_[i]) {
            if (v.color == color && glm::dot(v.normal, normal) > 0.99999f) {
                if (cost) *cost = 0;
                return i;
            }
        } else if (free == UINT32_MAX) {
            free = i;
        }
    }
    if (cost) *cost = free != UINT32_MAX ? 1 : 2;
    if (!claim) return free;
    if (free == UINT32_MAX) {
        free = static_cast<std::uint32_t>(data_.vertices.size());
        data_.vertices.push_back({p, normal, color});
        leads_.push_back(false);
        here.push_back(free);
    }
    data_.vertices[free].normal = normal;
    data_.vertices[free].color = color;
    leads_[free] = true;
    return free;
}

// Any vertex at the spot will do, even one leading another face, because flat shading ignores the
// first two corners' normals and colours. A new one stays free for leader() to claim.
std::uint32_t MeshBuilder::corner(glm::vec3 p) {
    auto& here = at_[p];
    if (!here.empty()) return here.front();
    const auto i = static_cast<std::uint32_t>(data_.vertices.size());
    data_.vertices.push_back({p, glm::vec3(0, 1, 0), glm::vec3(1.0f)});
    leads_.push_back(false);
    here.push_back(i);
    return i;
}

void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 color) {
    // One shade serves both halves: with jitter at 0, triangle() multiplies by exactly 1, so flat
    // halves match and can share a lead vertex. A lone flat quad thus needs four vertices.
    const glm::vec3 col = shade(color);
    const float saved = jitter_;
    jitter_ = 0.0f;
    triangle(a, b, c, col);
    triangle(a, c, d, col);
    jitter_ = saved;
}

void MeshBuilder::box(glm::vec3 c, glm::vec3 h, glm::vec3 color) {
    taperedBox(c - glm::vec3(0, h.y, 0), {h.x, h.z}, {h.x, h.z}, 2.0f * h.y, color);
}

void MeshBuilder::decal(glm::vec3 c, glm::vec2 h, glm::vec3 color) {
    quad(c + glm::vec3(-h.x, -h.y, 0), c + glm::vec3(h.x, -h.y, 0), c + glm::vec3(h.x, h.y, 0), c + glm::vec3(-h.x, h.y, 0),
         color);
}

void MeshBuilder::taperedBox(glm::vec3 base, glm::vec2 hb, glm::vec2 ht, float height, glm::vec3 color) {
    const glm::vec3 b0 = base + glm::vec3(-hb.x, 0, -hb.y), b1 = base + glm::vec3(hb.x, 0, -hb.y);
    const glm::vec3 b2 = base + glm::vec3(hb.x, 0, hb.y), b3 = base + glm::vec3(-hb.x, 0, hb.y);
    const glm::vec3 t0 = base + glm::vec3(-ht.x, height, -ht.y), t1 = base + glm::vec3(ht.x, height, -ht.y);
    const glm::vec3 t2 = base + glm::vec3(ht.x, height, ht.y), t3 = base + glm::vec3(-ht.x, height, ht.y);
    // Counter-clockwise seen from outside.
    quad(t0, t3, t2, t1, color);
    quad(b0, b1, b2, b3, color * 0.8f);
    quad(b0, t0, t1, b1, color);
    quad(b1, t1, t2, b2, color);
    quad(b2, t2, t3, b3, color);
    quad(b3, t3, t0, b0, color);
}

void MeshBuilder::prism(glm::vec3 base, float r0, float r1, float height, int sides, glm::vec3 color, float twist) {
    const float step = glm::two_pi<float>() / static_cast<float>(sides);
    const glm::vec3 top = base + glm::vec3(0, height, 0);
    for (int i = 0; i < sides; ++i) {
        // One side's a1 is the same product as the next side's a0, so their shared corners come
        // out equal and merge.
        const float a0 = step * i, a1 = step * (i + 1);
        const glm::vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        const glm::vec3 e0(std::cos(a0 + twist), 0, std::sin(a0 + twist)), e1(std::cos(a1 + twist), 0, std::sin(a1 + twist));
        const glm::vec3 p0 = base + d0 * r0, p1 = base + d1 * r0;
        const glm::vec3 q0 = top + e0 * r1, q1 = top + e1 * r1;
        if (r1 > 1e-4f) {
            quad(p0, q0, q1, p1, color);
            triangle(top, q1, q0, color);
        } else {
            triangle(p0, top, p1, color);
        }
        if (r0 > 1e-4f) triangle(base, p0, p1, color * 0.8f);
    }
}

void MeshBuilder::ball(glm::vec3 center, glm::vec3 radii, glm::vec3 color, float roughness, bool smooth) {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11},
                                         {1, 5, 9}, {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                         {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8}, {3, 8, 9},
                                         {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
    for (auto& p : v) p = glm::normalize(p);
    if (smooth) {
        std::map<std::pair<int, int>, int> mids;
        auto mid = [&](int a, int b) {
            // Ordering the pair gives both faces of an edge the same midpoint, so the 20 faces
            // become 80 over 42 corners, not 72.
            const std::pair<int, int> key{std::min(a, b), std::max(a, b)};
            if (auto it = mids.find(key); it != mids.end()) return it->second;
            v.push_back(glm::normalize(v[a] + v[b]));
            return mids[key] = static_cast<int>(v.size()) - 1;
        };
        std::vector<std::array<int, 3>> g;
        for (const auto& tri : f) {
            const int a = mid(tri[0], tri[1]), b = mid(tri[1], tri[2]), c = mid(tri[2], tri[0]);
            g.push_back({tri[0], a, c});
            g.push_back({tri[1], b, a});
            g.push_back({tri[2], c, b});
            g.push_back({a, b, c});
        }
        f = std::move(g);
    }
    // Moving corners rather than faces keeps the surface closed. A roughness of 0.1 scales each by
    // 0.9 to 1.1.
    for (auto& p : v) p *= 1.0f + (nextRandom() * 2.0f - 1.0f) * roughness;
    for (const auto& tri : f)
        triangle(center + v[tri[0]] * radii, center + v[tri[1]] * radii, center + v[tri[2]] * radii, color);
}

MeshData MeshBuilder::take(float radius) {
    data_.radius = radius;
    MeshData out = std::move(data_);
    // A moved-from object has no promised contents, and at_ and leads_ would still describe the
    // old vertices. Transform, jitter, drop setting and random state carry over to the next mesh.
    data_ = MeshData{};
    at_.clear();
    leads_.clear();
    return out;
}

}  // namespace engine

