#include "app/autoplay/walk_grid.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace {

using app::WalkGrid;

// A 20 x 20 m yard fenced all round, with a wall across its middle that leaves a gap at x > 6.
std::vector<WalkGrid::Footprint> yard(bool gap) {
    return {{{-10, -10}, {10, -9.5f}}, {{-10, 9.5f}, {10, 10}}, {{-10, -10}, {-9.5f, 10}}, {{9.5f, -10}, {10, 10}},
            {{-10, -0.25f}, {gap ? 6.0f : 10.0f, 0.25f}}};
}

bool pathIsWalkable(const WalkGrid& grid, glm::vec2 from, const std::vector<glm::vec2>& path) {
    for (const auto& p : path) {
        if (!grid.clearLine(from, p)) return false;
        from = p;
    }
    return true;
}

TEST(WalkGrid, FindsAWayRoundAWallThroughItsGap) {
    WalkGrid grid;
    grid.build(yard(true), 0.5f, 0.45f);
    EXPECT_FALSE(grid.walkable({0, 0}));
    EXPECT_FALSE(grid.walkable({0, 0.4f})) << "the wall is widened by the walker's radius";
    EXPECT_TRUE(grid.walkable({0, 1.5f}));
    EXPECT_FALSE(grid.clearLine({0, -5}, {0, 5}));

    std::vector<glm::vec2> path;
    ASSERT_TRUE(grid.findPath({-5, -5}, {{-5, 5}, {-5, 5}}, 0.5f, path));
    EXPECT_LE(glm::length(path.back() - glm::vec2(-5, 5)), 0.5f);
    EXPECT_TRUE(pathIsWalkable(grid, {-5, -5}, path));
    bool throughGap = false;
    for (const auto& p : path) throughGap |= p.x > 6.0f;
    EXPECT_TRUE(throughGap);
    EXPECT_LE(path.size(), 4u) << "straightened where the line is clear";
}

TEST(WalkGrid, NoWayIntoAClosedPartAndSolidTargetsAreReachedAtTheirSide) {
    WalkGrid grid;
    grid.build(yard(false), 0.5f, 0.45f);
    std::vector<glm::vec2> path;
    EXPECT_FALSE(grid.findPath({-5, -5}, {{-5, 5}, {-5, 5}}, 0.5f, path));
    EXPECT_TRUE(path.empty());

    // A wide, thin wall is solid itself: a point within reach of its side will do.
    auto solids = yard(false);
    const WalkGrid::Footprint wall{{0, -6.3f}, {6, -5.7f}};
    solids.push_back(wall);
    grid.build(solids, 0.5f, 0.45f);
    ASSERT_TRUE(grid.findPath({-5, -8}, wall, 1.0f, path));
    EXPECT_LE(WalkGrid::distance(path.back(), wall), 1.0f);
    EXPECT_GT(glm::length(path.back() - glm::vec2(3, -6)), 1.0f) << "its centre is far beyond reach";
    EXPECT_TRUE(grid.walkable(path.back()));

    // A walker pressed against a solid starts from the nearest open cell.
    ASSERT_TRUE(grid.findPath({-9.6f, -5}, {{-5, -8}, {-5, -8}}, 0.5f, path));
    EXPECT_TRUE(grid.walkable(path.front()));
}

}  // namespace
