#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace app {

// The open ground of a world for a walker of a given radius, seen from above (x, z): a grid of
// cells, each blocked when a solid footprint widened by the radius covers its centre, and the
// shortest ways between cells. Its scratch space is kept, so planning again allocates nothing.
class WalkGrid {
public:
    struct Footprint {
        glm::vec2 min, max;
    };

    // The grid spans the footprints' bounds; `cellSize` in metres.
    void build(const std::vector<Footprint>& solids, float cellSize, float radius);
    bool empty() const { return width_ == 0; }
    bool walkable(glm::vec2 p) const;
    // Whether a walker can go straight from `a` to `b`.
    bool clearLine(glm::vec2 a, glm::vec2 b) const;

    // Way points from `from` to a walkable point within `within` of the area `to` (a point when
    // its corners meet), straightened where the line is clear. False when none can be reached.
    bool findPath(glm::vec2 from, const Footprint& to, float within, std::vector<glm::vec2>& path);
    // How far `p` is from the area (0 inside).
    static float distance(glm::vec2 p, const Footprint& area);

private:
    int cellOf(glm::vec2 p) const;  // -1 outside
    glm::vec2 centreOf(int cell) const;
    int nearestWalkable(int cell) const;

    glm::vec2 origin_{0.0f};
    float cell_ = 0.5f;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> blocked_;
    // Planning scratch, reused.
    std::vector<float> cost_;
    std::vector<int> cameFrom_;
    std::vector<std::uint32_t> seen_;
    std::uint32_t stamp_ = 0;
    struct Open {
        float estimate;
        int cell;
        bool operator<(const Open& o) const { return estimate > o.estimate || (estimate == o.estimate && cell > o.cell); }
    };
    std::vector<Open> open_;
    std::vector<glm::vec2> raw_;
};

}  // namespace app
