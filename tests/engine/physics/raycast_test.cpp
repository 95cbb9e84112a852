/*
 * Checks PhysicsWorld::raycast and the TriangleMesh lookups that turn a hit triangle into a
 * sub-mesh. The fixture lays a two-material strip on the ground, a solid crate on layer 3 beyond
 * its end and a trigger box over the strip, then runs one frame before any ray is cast. The ray
 * tests read the collider, triangle index, point and normal of the hit. Two further tests take
 * meshes of their own, for the search by ordered corners and for indices that are out of range.
 */
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_test_support.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

using namespace acre_test;

namespace {

// A 4 x 1 strip of quads along x at y = 0; quads 0-1 are "Grass", 2-3 "Stone", and the
// stone sub-mesh lists its triangles in another order than the whole list.
engine::TriangleMesh groundStrip() {
    engine::TriangleMesh m;
    for (int i = 0; i <= 4; ++i) {
        // Each x gets two vertices, the even index at z = 0 and the odd one at z = 1, which is
        // what the index sums in quad rely on.
        m.vertices.push_back({float(i), 0, 0});
        m.vertices.push_back({float(i), 0, 1});
    }
    auto quad = [](int i) {
        const int a = 2 * i, b = 2 * i + 1, c = 2 * i + 2, d = 2 * i + 3;
        // Both triangles share the diagonal from a to d and are ordered so that their normals
        // point up, as the ray test expects.
        return std::vector<int>{a, b, d, a, d, c};
    };
    // Stone starts with quad 3 and gets quad 2 appended, so its order runs against x.
    std::vector<int> grass = quad(0), stone = quad(3);
    const auto q1 = quad(1), q2 = quad(2);
    grass.insert(grass.end(), q1.begin(), q1.end());
    stone.insert(stone.end(), q2.begin(), q2.end());
    m.addSubMesh("Grass", grass);
    m.addSubMesh("Stone", stone);
    return m;
}

class PhysicsRaycast : public testing::Test {
protected:
    void SetUp() override {
        w.load([](engine::Scene& s) {
            s.createObject("Ground").addComponent<engine::MeshCollider>().mesh = groundStrip();
            engine::SceneObject& crate = addBox(s, "Crate", {6, 0.5f, 0.5f}, {1, 1, 1});
            crate.layer = 3;
            // Covers x = 0.5 to 4.5 at heights 0.5 to 1.5, so the rays cast down at the strip have
            // to pass through it.
            addBox(s, "Zone", {2.5f, 1, 0.5f}, {4, 1, 1}, true);
        });
        w.run(1, kStep);
    }
    engine::PhysicsWorld& world() { return engine::PhysicsWorld::of(w.scene()); }
    TestWorld w;
};

TEST_F(PhysicsRaycast, MeshHitGivesTheTriangleOfTheWholeListAndItsSubMesh) {
    const engine::TriangleMesh& mesh = w.find("Ground").getComponent<engine::MeshCollider>()->mesh;
    struct Case {
        float x, z;
        int subMesh;
        const char* material;
    };
    // One ray for each quad of the strip, two on either material.
    for (const Case c : {Case{0.5f, 0.5f, 0, "Grass"}, Case{1.2f, 0.7f, 0, "Grass"}, Case{2.5f, 0.2f, 1, "Stone"},
                         Case{3.8f, 0.1f, 1, "Stone"}}) {
        SCOPED_TRACE(c.x);
        const auto hit = world().raycast({c.x, 5, c.z}, {0, -1, 0}, 100);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->object().name, "Ground") << "the trigger volume above is never hit";
        EXPECT_NEAR(hit->distance, 5.0f, 1e-4f);
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
        // Fatal on failure, because the index is used to read the triangle list next.
        ASSERT_GE(hit->triangleIndex, 0);
        // The hit triangle's corners surround the hit point.
        const int t = hit->triangleIndex;
        // The bounds of either half are those of the whole quad, so this settles which quad was
        // hit. The first ray lands on a shared diagonal, where either half is a fair answer.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int k = 0; k < 3; ++k) {
            lo = glm::min(lo, mesh.vertices[std::size_t(mesh.triangles[std::size_t(3 * t + k)])]);
            hi = glm::max(hi, mesh.vertices[std::size_t(mesh.triangles[std::size_t(3 * t + k)])]);
        }
        EXPECT_TRUE(c.x >= lo.x && c.x <= hi.x && c.z >= lo.z && c.z <= hi.z);
        const int sub = mesh.subMeshOfTriangle(t);
        EXPECT_EQ(sub, c.subMesh);
        EXPECT_EQ(mesh.subMeshes[std::size_t(sub)].material, c.material);
    }
}

TEST_F(PhysicsRaycast, BoxesGiveNoTriangleAndTheLayerMaskFilters) {
    // The direction has length 2 here, and the hit point must still lie on the crate's top at y =
    // 1.
    const auto crate = world().raycast({6, 5, 0.5f}, {0, -2, 0}, 100);
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->collider->object().name, "Crate");
    EXPECT_EQ(crate->triangleIndex, -1);
    EXPECT_NEAR(crate->point.y, 1.0f, 1e-4f);

    // The crate is the only thing under this ray, so masking out its layer leaves nothing to hit.
    EXPECT_FALSE(world().raycast({6, 5, 0.5f}, {0, -1, 0}, 100, ~engine::layerBit(3)));
    EXPECT_TRUE(world().raycast({6, 5, 0.5f}, {0, -1, 0}, 100, engine::layerBit(3)));
    // The top is 4 units below the start, half a unit beyond this length.
    EXPECT_FALSE(world().raycast({6, 5, 0.5f}, {0, -1, 0}, 3.5f)) << "too short";
    EXPECT_FALSE(world().raycast({6, 5, 0.5f}, {0, 0, 0}, 100)) << "no direction";
}

TEST(PhysicsTriangleMesh, SubMeshSearchMatchesTheOrderedTriple) {
    engine::TriangleMesh m;
    m.vertices.resize(4);
    m.triangles = {0, 1, 2, 2, 1, 0, 1, 2, 3};
    // The numbers are a start and a count in the index list, not in triangles: A covers indices 3
    // to 5, which is triangle 1, and B covers triangle 0.
    m.subMeshes = {{"A", 3, 3}, {"B", 0, 3}};
    EXPECT_EQ(m.subMeshOfTriangle(0), 1);
    EXPECT_EQ(m.subMeshOfTriangle(1), 0) << "same corners in another order is another triangle";
    EXPECT_EQ(m.subMeshOfTriangle(2), -1) << "in no sub-mesh";
    EXPECT_EQ(m.subMeshOfTriangle(3), -1);
    EXPECT_EQ(m.subMeshOfTriangle(-1), -1);
    // The list holds 9 indices, while this range would run on to 36.
    m.subMeshes.push_back({"Broken", 6, 30});
    EXPECT_TRUE(m.subMeshTriangles(2).empty()) << "a range past the list reads as empty";
}

TEST(PhysicsTriangleMesh, AMeshWithBadIndicesBuildsNoShapeInsteadOfReadingPastItsVertices) {
    TestWorld w;
    w.load([](engine::Scene& s) {
        engine::TriangleMesh bad;
        bad.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
        // Index 7 points past the three vertices.
        bad.triangles = {0, 1, 7};
        s.createObject("Bad").addComponent<engine::MeshCollider>().mesh = bad;
    });
    w.run(2, kStep);
    EXPECT_FALSE(engine::PhysicsWorld::of(w.scene()).raycast({0.2f, 1, 0.2f}, {0, -1, 0}, 5));
}

}  // namespace
