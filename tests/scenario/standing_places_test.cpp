// Where the player stands to pay, cook or upgrade, nothing is in reach to gather: a tree chopped
// from a plot's pad brings in what its payment already ran out of, and the payment does not start
// again until the player steps off and back on. Checked on the real worlds' colliders, with the
// player anywhere its body touches the volume, facing any way.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "game/economy/resources_health_script.h"
#include "helpers/temp_folder.h"
#include "helpers/world_session.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <string>

namespace {

// A box collider's ground plan: its four corners in the world, seen from above.
using Plan = std::array<glm::vec2, 4>;

Plan planOf(const engine::BoxCollider& box) {
    const glm::mat4 m = box.object().worldMatrix();
    const glm::vec3 h = box.size * 0.5f;
    Plan plan;
    const glm::vec2 corners[4] = {{-h.x, -h.z}, {h.x, -h.z}, {h.x, h.z}, {-h.x, h.z}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 p = m * glm::vec4(box.center + glm::vec3(corners[i].x, 0.0f, corners[i].y), 1.0f);
        plan[static_cast<std::size_t>(i)] = {p.x, p.z};
    }
    return plan;
}

float toSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    return glm::distance(p, a + t * ab);
}

bool contains(const Plan& plan, glm::vec2 p) {
    bool left = false, right = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = plan[i], b = plan[(i + 1) % 4];
        const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        (side < 0.0f ? left : right) = true;
    }
    return !(left && right);
}

// How far apart two ground plans are; 0 when they overlap.
float gapBetween(const Plan& a, const Plan& b) {
    for (const glm::vec2& p : a)
        if (contains(b, p)) return 0.0f;
    for (const glm::vec2& p : b)
        if (contains(a, p)) return 0.0f;
    float gap = 1e9f;
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) {
            gap = std::min(gap, toSegment(a[i], b[j], b[(j + 1) % 4]));
            gap = std::min(gap, toSegment(b[i], a[j], a[(j + 1) % 4]));
        }
    return gap;
}

bool standingPlace(const engine::SceneObject& o) {
    return o.tag == "GroundTrigger" || o.tag == "FoodSpend" || o.tag == "WeaponUpgradeBuilding";
}

struct StandingPlaces : ::testing::TestWithParam<const char*> {};

TEST_P(StandingPlaces, NothingToGatherIsInReachOfAPadAFireOrAnUpgradeFront) {
    acre_test::TempFolder dir;
    acre_test::WorldSession game(dir.path(), GetParam());
    engine::Scene& scene = game.scene();

    // The reach turns with the character: as far as its farthest corner, from the body's middle,
    // and the body is inside a volume as soon as its edge touches it.
    const auto* body = game.find("Player").getComponent<engine::CharacterController>();
    const auto* reach = game.find("Player/ReachTrigger").getComponent<engine::BoxCollider>();
    ASSERT_TRUE(body && reach);
    float reachRadius = 0.0f;
    for (const float x : {-0.5f, 0.5f})
        for (const float z : {-0.5f, 0.5f})
            reachRadius = std::max(reachRadius, glm::length(glm::vec2(reach->center.x + x * reach->size.x,
                                                                      reach->center.z + z * reach->size.z)));
    const float clearance = reachRadius + body->radius;

    std::vector<const engine::BoxCollider*> places, harvestables;
    scene.forEachComponent<engine::BoxCollider>([&](engine::BoxCollider& box) {
        const engine::SceneObject& o = box.object();
        if (box.isTrigger && standingPlace(o)) places.push_back(&box);
        if (!box.isTrigger && o.getComponent<game::ResourcesHealthScript>()) harvestables.push_back(&box);
    });
    ASSERT_GT(places.size(), 4u);
    ASSERT_GT(harvestables.size(), 10u);
    for (const auto* place : places)
        for (const auto* harvestable : harvestables) {
            const float gap = gapBetween(planOf(*place), planOf(*harvestable));
            const glm::vec3 h = harvestable->object().position(), p = place->object().position();
            EXPECT_GT(gap, clearance) << harvestable->object().name << " at (" << h.x << ", " << h.z << ") is " << gap
                                      << " from " << place->object().parent()->name << "/" << place->object().name
                                      << " at (" << p.x << ", " << p.z << "): in reach from there (" << clearance << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, StandingPlaces, ::testing::Values("Tutorial", "Orchard", "Highlands"));

}  // namespace
