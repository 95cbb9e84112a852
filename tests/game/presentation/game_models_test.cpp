/*
 * Checks the game's meshes through the library that holds them: registration, the geometry of each
 * kind that has a builder, the parts that posed characters are put together from, and the arrow's
 * shape. The sweeps take their names from the shared library, so a newly registered kind is
 * checked without being listed here.
 */
#include "game/presentation/game_models.h"

#include "engine/render/character_poser.h"
#include "engine/render/mesh_library.h"
#include "helpers/log_capture.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::MeshLibrary;

TEST(GameModels, RegisterOnceInTheSharedLibrary) {
    // The lambda is called on the spot to build a second library by hand. Equal name lists show
    // that the shared one already went through the same registration, with nothing extra and
    // nothing doubled.
    EXPECT_EQ(MeshLibrary::shared().names(), [] {
        MeshLibrary fresh;
        game::registerGameModels(fresh);
        return fresh.names();
    }());
    acre_test::LogCapture log;
    MeshLibrary fresh;
    EXPECT_TRUE(game::registerGameModels(fresh));
    EXPECT_FALSE(game::registerGameModels(fresh)) << "registering twice takes no name twice";
}

TEST(GameModels, BuildEveryKindVariantAndMaterial) {
    // Every triangle's last corner leads it: its normal must be the face's own, which also
    // checks that rotating the corners kept the winding; and corners are shared.
    auto check = [](const engine::MeshData& m, const std::string& what) {
        // An ASSERT leaves just this lambda, so one bad mesh is reported and the sweep goes on to
        // the next.
        ASSERT_FALSE(m.vertices.empty()) << what;
        ASSERT_EQ(m.indices.size() % 3, 0u) << what;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const glm::vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position;
            const engine::MeshVertex& lead = m.vertices[m.indices[t + 2]];
            // The cross product follows the order of the corners, so a flipped winding gives a
            // negative dot product. The 0.999 limit allows about 2.5 degrees, and a triangle with
            // no area yields NaN, which fails the comparison too.
            const glm::vec3 face = glm::normalize(glm::cross(b - a, lead.position - a));
            ASSERT_GT(glm::dot(face, lead.normal), 0.999f) << what << " triangle " << t / 3;
        }
        // With no sharing there would be one vertex per index. The limit is two thirds of that: 36
        // indices must come from fewer than 24 vertices.
        EXPECT_LT(m.vertices.size(), m.indices.size() * 2 / 3) << what << ": corners are not shared";
    };
    const MeshLibrary& lib = MeshLibrary::shared();
    for (const std::string& name : lib.names()) {
        const engine::MeshKind& kind = *lib.find(name);
        if (!kind.build) {
            EXPECT_NE(kind.rig, engine::CharacterRig::None) << name << ": only characters are drawn without a shape";
            continue;
        }
        // A kind that uses the ground material is built once per variant and material; the others
        // get a single pass per variant.
        for (int v = 0; v < kind.variants; ++v)
            for (const std::string& material : kind.usesMaterial ? game::groundMaterials() : std::vector<std::string>{""})
                check(lib.build(name, v, material), name + " " + std::to_string(v) + " " + material);
    }
}

// A part or held mesh missing from the library would be drawn as the marker crate.
TEST(GameModels, EveryPosedPartIsAKind) {
    const MeshLibrary& lib = MeshLibrary::shared();
    for (const std::string& name : lib.names()) {
        const engine::MeshKind& kind = *lib.find(name);
        if (kind.rig == engine::CharacterRig::None) continue;
        // The held item adds its own mesh to the pose, so each rigged kind is posed empty-handed
        // and with each tool.
        for (const char* held : {"", "axe", "pickaxe", "sword"}) {
            std::vector<engine::PosedPart> parts;
            engine::CharacterPoser::pose(name, kind.rig == engine::CharacterRig::FourLegs, engine::PoseKind::Run, 0.3f,
                                         1.0f, held, parts);
            for (const auto& p : parts) EXPECT_TRUE(lib.has(p.mesh)) << name << ": " << p.mesh;
        }
    }
}

TEST(GameModels, ArrowLiesFlatAndPointsAlongPlusZ) {
    ASSERT_TRUE(MeshLibrary::shared().has("arrow"));
    const engine::MeshData m = MeshLibrary::shared().build("arrow", 0, "");
    // The box starts inside out so that the first vertex sets both ends. The tip is the vertex
    // with the greatest z; a blunt or crooked front would put it off the centre line and fail the
    // x check below.
    glm::vec3 lo(1e9f), hi(-1e9f), tip(0.0f, 0.0f, -1e9f);
    for (const auto& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        if (v.position.z > tip.z) tip = v.position;
    }
    EXPECT_NEAR(hi.z - lo.z, 1.2f, 0.1f);
    EXPECT_LT(hi.y - lo.y, 0.25f) << "flat";
    EXPECT_GE(lo.y, 0.0f) << "on the ground, not in it";
    EXPECT_NEAR(tip.x, 0.0f, 1e-4f) << "the point is on the centre line, at +z";
    EXPECT_GT(hi.x - lo.x, 0.5f) << "a head wider than the shaft";
}

}  // namespace
