#pragma once

#include "engine/render/mesh_builder.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The procedural low-poly meshes, by kind name. Characters ("player", "helper", "creature") are
// drawn as posed parts whose kinds are "<character>.<part>"; a large ground is drawn as tiles of
// "ground.top" inside one "ground.sides".
class MeshLibrary {
public:
    // Every kind a MeshRenderer may name.
    static const std::vector<std::string>& kinds();
    static bool known(std::string_view kind);
    static bool isCharacter(std::string_view kind);
    // How many distinct shapes `variant` selects for this kind (1: the variant changes nothing).
    static int variantCount(std::string_view kind);
    // Ground materials; other kinds ignore the material.
    static const std::vector<std::string>& groundMaterials();
    static bool usesMaterial(std::string_view kind) { return kind == "ground"; }

    // Builds the shape; an unknown kind gives a small marker crate.
    static MeshData build(std::string_view kind, int variant, std::string_view material);
};

}  // namespace engine
