#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

// Picks the procedural mesh its object is drawn with.
class MeshRenderer : public Component {
public:
    std::string mesh;       // a kind of MeshLibrary::shared(); unknown or empty: a marker crate
    std::string material;   // for kinds that use one; others may leave it empty
    glm::vec4 color{1.0f};  // tint over the mesh's own colours; alpha below 1 draws it see-through.
                            // Left white, the kind's plain tint applies.
    int variant = 0;        // what the kind makes of it (a growth stage, a level, ...)
    std::string held;       // characters: the mesh kind in the hand, or empty
    std::string pose;       // characters without an animator: a state name to hold the pose of
    bool castShadow = true;
    // Where something nearer the camera hides it, its hidden part shows through as a flat
    // silhouette of this colour (alpha included), so it is never lost from sight; alpha 0: not.
    glm::vec4 silhouette{0.0f};

    static void describe(FieldList<MeshRenderer>& f) {
        f.field("mesh", &MeshRenderer::mesh);
        f.field("material", &MeshRenderer::material);
        f.field("color", &MeshRenderer::color);
        f.field("variant", &MeshRenderer::variant);
        f.field("held", &MeshRenderer::held);
        f.field("pose", &MeshRenderer::pose);
        f.field("castShadow", &MeshRenderer::castShadow);
        f.field("silhouette", &MeshRenderer::silhouette);
    }

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
