/*
 * Checks a library that maps names to mesh builders and animation state names to poses. Bad or
 * repeated kinds are refused when added, while lookups of unknown names fall back, to a marker
 * mesh or to the idle pose.
 */
#include "engine/render/mesh_library.h"

#include "helpers/log_capture.h"

#include <gtest/gtest.h>

namespace {

using engine::MeshKind;
using engine::MeshLibrary;
using engine::PoseKind;

// size is captured by value because the function outlives this call inside the kind. It is also
// handed on as the mesh's radius, which lets a test tell two kinds of the same name apart.
MeshKind crate(std::string name, float size) {
    MeshKind k;
    k.name = std::move(name);
    k.build = [size](int, std::string_view) {
        engine::MeshBuilder b;
        b.box({0, size, 0}, glm::vec3(size), glm::vec3(1.0f));
        return b.take(size);
    };
    return k;
}

TEST(MeshLibrary, KeepsTheFirstKindOfANameAndRefusesBadOnes) {
    acre_test::LogCapture log;
    MeshLibrary lib;
    EXPECT_TRUE(lib.add(crate("crate", 1.0f)));
    EXPECT_FALSE(lib.add(crate("crate", 2.0f)));
    EXPECT_FALSE(lib.add(crate("", 1.0f)));
    MeshKind none = crate("none", 1.0f);
    none.variants = 0;
    EXPECT_FALSE(lib.add(none));
    // One error for each refusal: the repeated name, the empty name and the kind without variants.
    EXPECT_EQ(log.errors().size(), 3u);
    EXPECT_EQ(lib.names(), std::vector<std::string>{"crate"});
    EXPECT_FLOAT_EQ(lib.build("crate", 0, "").radius, 1.0f) << "the first kind stays";
}

TEST(MeshLibrary, UnknownKindsAndCharactersBuildTheMarker) {
    MeshLibrary lib;
    MeshKind figure;
    figure.name = "figure";
    figure.rig = engine::CharacterRig::TwoLegs;
    ASSERT_TRUE(lib.add(figure));
    const engine::MeshData unknown = lib.build("nothing", 0, ""), character = lib.build("figure", 0, "");
    EXPECT_FALSE(unknown.vertices.empty());
    // Equal index lists show that both calls gave the same marker shape.
    EXPECT_EQ(unknown.indices, character.indices);
    EXPECT_EQ(lib.find("nothing"), nullptr);
}

TEST(MeshLibrary, AStatePosesByItsExactNameAndIsIdleOtherwise) {
    MeshLibrary lib;
    EXPECT_EQ(lib.poseFor("Run"), PoseKind::Idle) << "nothing added: every state is idle";
    lib.addPose("GetHit", PoseKind::Hurt);
    lib.addPose("Hit", PoseKind::Swing);
    lib.addPose("Run", PoseKind::Run);
    EXPECT_EQ(lib.poseFor("GetHit"), PoseKind::Hurt) << "not the Hit inside it";
    EXPECT_EQ(lib.poseFor("Hit"), PoseKind::Swing);
    // Matching is on the whole name and its case: neither a part of a name nor "run" finds a pose.
    for (const char* other : {"Hit_Run", "AI_Run", "run", "gethit", ""}) EXPECT_EQ(lib.poseFor(other), PoseKind::Idle) << other;
    lib.addPose("Run", PoseKind::Sit);
    EXPECT_EQ(lib.poseFor("Run"), PoseKind::Sit) << "the later pose of a name";
}

}  // namespace
