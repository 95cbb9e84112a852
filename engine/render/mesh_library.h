#pragma once

#include "engine/render/character_poser.h"
#include "engine/render/draw_rules.h"
#include "engine/render/mesh_builder.h"

#include <glm/vec4.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where the soft blob under a mesh goes.
enum class BlobShadow {
    Standing,  // under the mesh, as wide as its footprint
    Flying,    // on the ground below it, smaller and fainter the higher it is
    None,
};

// Which set of posed parts draws a character.
enum class CharacterRig {
    None,      // not a character: drawn as one mesh
    TwoLegs,   // "<kind>.body", ".head", ".arm" (two), ".leg" (two), a held mesh in the right hand
    FourLegs,  // "<kind>.body", ".head", ".leg" (four)
};

// A mesh kind a MeshRenderer may name, with what the renderer needs to know about it.
struct MeshKind {
    std::string name;
    // The shape for a variant in 0..variants-1 and a material; may be null for a character,
    // which is drawn as its parts.
    std::function<MeshData(int variant, std::string_view material)> build;
    int variants = 1;            // distinct shapes `variant` selects (1: the variant changes nothing)
    bool usesMaterial = false;   // other kinds ignore the renderer's material
    glm::vec4 plainTint{1.0f};   // the tint of a renderer whose colour is left white
    BlobShadow shadow = BlobShadow::Standing;
    // Drawn after the other opaque meshes: most of it lies behind something already drawn.
    bool underlay = false;
    // Wider than the renderer's tile, the kind is laid as tiles of `tileTop` inside one
    // `tileSides`, so its facets keep their size however large it is. Empty: never tiled.
    std::string tileTop, tileSides;
    CharacterRig rig = CharacterRig::None;
    float characterShadow = 0.5f;  // characters: the blob's radius at scale 1
};

// What the renderer draws by: the procedural meshes by kind name, the pose each animator state
// shows, the rules of characters and the palette. The engine holds the mechanism only: the game
// adds its own at start-up, before anything is drawn; the library is not guarded for adding
// while another thread reads it.
class MeshLibrary {
public:
    // The process's library, which the renderer draws from.
    static MeshLibrary& shared();

    MeshLibrary() = default;
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // False (and logged) for an empty or taken name or a variant count below 1; the first kind
    // of a name stays.
    bool add(MeshKind kind);
    // Null for a name that is no kind. The pointer stays valid for the life of the library.
    const MeshKind* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // In the order they were added.
    std::vector<std::string> names() const;

    // Builds the shape; an unknown kind, or one without a shape of its own, gives a small
    // marker crate.
    MeshData build(std::string_view name, int variant, std::string_view material) const;

    // The pose an animator state (or a renderer's fixed pose) of this exact name shows; a name
    // added again takes the later pose.
    void addPose(std::string stateName, PoseKind pose);
    // Idle for a name not added.
    PoseKind poseFor(std::string_view stateName) const;
    bool hasPose(std::string_view stateName) const { return poses_.find(stateName) != poses_.end(); }

    void setCharacterRules(const CharacterRules& rules) { characterRules_ = rules; }
    const CharacterRules& characterRules() const { return characterRules_; }
    void setPalette(const Palette& palette) { palette_ = palette; }
    const Palette& palette() const { return palette_; }

private:
    std::vector<std::unique_ptr<MeshKind>> kinds_;
    std::map<std::string, const MeshKind*, std::less<>> index_;
    std::map<std::string, PoseKind, std::less<>> poses_;
    CharacterRules characterRules_;
    Palette palette_;
};

}  // namespace engine
