/*
 * Ties the pose table in the mesh library to the content files. One test gathers state and pose
 * names from the animator and scene JSON and asks whether the library knows each; the other pins
 * chosen names to the pose they must give. New content is thus covered without editing the first
 * test.
 */
#include "engine/render/mesh_library.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::MeshLibrary;
using engine::PoseKind;

// Parsing throws on a missing or malformed file, so bad content fails the test instead of adding
// no names.
nlohmann::json read(const fs::path& file) { return nlohmann::json::parse(std::ifstream(file)); }

// Every state the content's animators play and every fixed pose its scenes give a renderer: a
// name left out would draw its character idle without a word.
std::set<std::string> contentStates() {
    const fs::path content = fs::path(ACRE_SOURCE_DIR) / "content";
    std::set<std::string> names;
    for (const auto& file : fs::directory_iterator(content / "animators")) {
        const nlohmann::json animator = read(file.path());
        for (const auto& layer : animator["layers"])
            for (const auto& state : layer["states"]) names.insert(state["name"].get<std::string>());
    }
    // The lambda takes itself as a parameter because it cannot name itself while its type is being
    // deduced. It descends through arrays and objects alike, so a renderer is found at whatever
    // depth it is nested.
    const auto poses = [&](const auto& self, const nlohmann::json& j) -> void {
        if (j.is_object() && j.value("class", "") == "MeshRenderer" && j.contains("fields") && j["fields"].contains("pose"))
            names.insert(j["fields"]["pose"].get<std::string>());
        if (j.is_structured())
            for (const auto& child : j) self(self, child);
    };
    for (const auto& file : fs::directory_iterator(content / "scenes")) poses(poses, read(file.path()));
    return names;
}

TEST(GameLook, EveryStateTheContentPlaysHasItsPose) {
    const auto states = contentStates();
    // Guards against an empty or nearly empty set, with which the loop below would pass without
    // checking much.
    ASSERT_GE(states.size(), 8u);
    // hasPose is asked rather than poseFor because Idle is also a proper answer, as for "Hunger",
    // and so could not reveal a missing name.
    for (const auto& state : states) EXPECT_TRUE(MeshLibrary::shared().hasPose(state)) << state;
}

TEST(GameLook, AnimatorStatesPoseTheCharacters) {
    const std::pair<const char*, PoseKind> cases[] = {
        {"Idle", PoseKind::Idle},          {"Hunger", PoseKind::Idle},           {"Run", PoseKind::Run},
        {"AI_Run", PoseKind::Run},         {"Cut_Wool", PoseKind::Swing},        {"AI_Hit", PoseKind::Swing},
        {"Attack_Animation", PoseKind::Swing}, {"Get_Damage", PoseKind::Hurt},   {"Sitting", PoseKind::Sit},
        {"Standing_Pose", PoseKind::Standing},
    };
    for (const auto& [state, pose] : cases) EXPECT_EQ(MeshLibrary::shared().poseFor(state), pose) << state;
}

}  // namespace
