#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

// Picks the procedural mesh its object is drawn with.
class MeshRenderer : public Component {
public:
    std::string mesh = "rock";  // mesh kind: "tree", "player", "ground", ... (MeshLibrary::kinds())
    std::string material;       // ground: "grass", "path", "sand", "stone"; others may leave it empty
    glm::vec4 color{1.0f};      // tint over the mesh's own colours; alpha below 1 draws it see-through.
                                // Left white, "ghost" is a pale blue see-through and "arrow" warm yellow.
    int variant = 0;            // growth stage, fruits left, level: what the kind makes of it
    std::string held;           // characters: the weapon mesh in the hand ("axe", "pickaxe", "sword")
    std::string pose;           // characters without an animator: the pose to hold ("run", "swing", ...)
    bool castShadow = true;

    static void describe(FieldList<MeshRenderer>& f) {
        f.field("mesh", &MeshRenderer::mesh);
        f.field("material", &MeshRenderer::material);
        f.field("color", &MeshRenderer::color);
        f.field("variant", &MeshRenderer::variant);
        f.field("held", &MeshRenderer::held);
        f.field("pose", &MeshRenderer::pose);
        f.field("castShadow", &MeshRenderer::castShadow);
    }
};

}  // namespace engine
