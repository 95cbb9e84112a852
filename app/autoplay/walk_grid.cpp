/*
 * Turns solid footprints into a grid of blocked and open cells, then runs an A* search over it and
 * straightens the result into a few way points. The grid must be built before a search can
 * succeed; until then every point counts as outside and no path is found. Searches share scratch
 * arrays sized by the build, and a per-search stamp tells which entries are current, so they need
 * no clearing between searches.
 */
#include "app/autoplay/walk_grid.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

void WalkGrid::build(const std::vector<Footprint>& solids, float cellSize, float radius) {
    // Zeroed first, so an early return leaves the grid empty rather than keeping the old one.
    width_ = height_ = 0;
    if (solids.empty() || cellSize <= 0.0f) return;
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& s : solids) {
        lo = glm::min(lo, s.min);
        hi = glm::max(hi, s.max);
    }
    cell_ = cellSize;
    // The bounds are not widened by the radius, so ground beyond the outermost solids is off the
    // grid and not walkable.
    origin_ = lo;
    width_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / cell_)));
    height_ = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / cell_)));
    blocked_.assign(static_cast<std::size_t>(width_) * height_, 0);
    for (const auto& s : solids) {
        const glm::vec2 a = s.min - radius, b = s.max + radius;
        // Picks the cells whose centres lie in the widened footprint. With cell 0.5, radius 0.45
        // and a solid from 2.0 to 3.0 past the origin, the span 1.55 to 3.45 gives ceil(2.6) = 3
        // to floor(6.4) = 6.
        const int x0 = std::max(0, static_cast<int>(std::ceil((a.x - origin_.x) / cell_ - 0.5f)));
        const int x1 = std::min(width_ - 1, static_cast<int>(std::floor((b.x - origin_.x) / cell_ - 0.5f)));
        const int y0 = std::max(0, static_cast<int>(std::ceil((a.y - origin_.y) / cell_ - 0.5f)));
        const int y1 = std::min(height_ - 1, static_cast<int>(std::floor((b.y - origin_.y) / cell_ - 0.5f)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) blocked_[static_cast<std::size_t>(y) * width_ + x] = 1;
    }
    const std::size_t n = blocked_.size();
    cost_.resize(n);
    cameFrom_.resize(n);
    seen_.assign(n, 0);
    stamp_ = 0;
}

int WalkGrid::cellOf(glm::vec2 p) const {
    // Floor before the cast: a plain cast would round -0.3 to 0 and take a point just outside as
    // inside.
    const int x = static_cast<int>(std::floor((p.x - origin_.x) / cell_));
    const int y = static_cast<int>(std::floor((p.y - origin_.y) / cell_));
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return y * width_ + x;
}

glm::vec2 WalkGrid::centreOf(int cell) const {
    return origin_ + (glm::vec2(static_cast<float>(cell % width_), static_cast<float>(cell / width_)) + 0.5f) * cell_;
}

bool WalkGrid::walkable(glm::vec2 p) const {
    const int c = cellOf(p);
    return c >= 0 && !blocked_[static_cast<std::size_t>(c)];
}

bool WalkGrid::clearLine(glm::vec2 a, glm::vec2 b) const {
    const float length = glm::length(b - a);
    // Samples lie at most half a cell apart; at least one step means both ends are tested and
    // nothing divides by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (cell_ * 0.5f))));
    for (int i = 0; i <= steps; ++i)
        if (!walkable(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)))) return false;
    return true;
}

int WalkGrid::nearestWalkable(int cell) const {
    if (cell < 0) return -1;
    const int cx = cell % width_, cy = cell / width_;
    // Searches square rings outward, up to 7 cells away; within a ring the first open cell in row
    // order wins.
    for (int r = 0; r < 8; ++r)
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                if (std::max(std::abs(x - cx), std::abs(y - cy)) != r) continue;
                if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
                if (!blocked_[static_cast<std::size_t>(y) * width_ + x]) return y * width_ + x;
            }
    return -1;
}

float WalkGrid::distance(glm::vec2 p, const Footprint& area) {
    // Per axis, the overshoot past the nearer side, or 0 within. For an area (0,0) to (2,2), the
    // point (5,6) overshoots by (3,4), so 5.
    return glm::length(glm::max(glm::vec2(0.0f), glm::max(area.min - p, p - area.max)));
}

bool WalkGrid::findPath(glm::vec2 from, const Footprint& to, float within, std::vector<glm::vec2>& path) {
    path.clear();
    if (empty()) return false;
    // A walker pressed against a solid stands in a blocked cell: start from the nearest open one.
    const int start = nearestWalkable(cellOf(from));
    if (start < 0) return false;
    // When the stamp wraps to 0, old marks could match new stamps, so they are wiped.
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        stamp_ = 1;
    }
    // Never more than the true remaining cost, so the first goal cell popped ends a shortest way.
    auto estimate = [&](int c) { return std::max(0.0f, distance(centreOf(c), to) - within); };
    open_.clear();
    seen_[static_cast<std::size_t>(start)] = stamp_;
    cost_[static_cast<std::size_t>(start)] = 0.0f;
    cameFrom_[static_cast<std::size_t>(start)] = -1;
    open_.push_back({estimate(start), start});
    int goal = -1;
    static constexpr int dx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int dy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    const float diagonal = cell_ * std::sqrt(2.0f);
    while (!open_.empty()) {
        // Open's ordering is reversed, so this max-heap yields the smallest estimate.
        std::pop_heap(open_.begin(), open_.end());
        const Open top = open_.back();
        open_.pop_back();
        const auto c = static_cast<std::size_t>(top.cell);
        if (top.estimate > cost_[c] + estimate(top.cell) + 1e-4f) continue;  // a stale entry
        if (distance(centreOf(top.cell), to) <= within) {
            goal = top.cell;
            break;
        }
        const int x = top.cell % width_, y = top.cell / width_;
        for (int k = 0; k < 8; ++k) {
            const int nx = x + dx[k], ny = y + dy[k];
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const int n = ny * width_ + nx;
            if (blocked_[static_cast<std::size_t>(n)]) continue;
            // No cutting a blocked corner.
            if (k >= 4 && (blocked_[static_cast<std::size_t>(y * width_ + nx)] ||
                           blocked_[static_cast<std::size_t>(ny * width_ + x)]))
                continue;
            const float g = cost_[c] + (k < 4 ? cell_ : diagonal);
            const auto un = static_cast<std::size_t>(n);
            // A cheaper way pushes the cell again; its older entry stays queued until popped and
            // skipped.
            if (seen_[un] == stamp_ && cost_[un] <= g) continue;
            seen_[un] = stamp_;
            cost_[un] = g;
            cameFrom_[un] = top.cell;
            open_.push_back({g + estimate(n), n});
            std::push_heap(open_.begin(), open_.end());
        }
    }
    if (goal < 0) return false;
    raw_.clear();
    for (int c = goal; c >= 0; c = cameFrom_[static_cast<std::size_t>(c)]) raw_.push_back(centreOf(c));
    std::reverse(raw_.begin(), raw_.end());
    // Straightened: from each kept point, on to the farthest one in clear sight.
    glm::vec2 at = from;
    std::size_t i = 0;
    while (i < raw_.size()) {
        // If none is in sight, the next raw point is kept. That happens when the walker starts in
        // a blocked cell: every line from there fails, so it first steps to the open start cell.
        std::size_t far = i;
        for (std::size_t j = raw_.size(); j-- > i + 1;)
            if (clearLine(at, raw_[j])) {
                far = j;
                break;
            }
        path.push_back(raw_[far]);
        at = raw_[far];
        i = far + 1;
    }
    return true;
}

}  // namespace app
