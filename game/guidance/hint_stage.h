#pragma once

#include "engine/core/fields.h"
#include "game/stations/ground_build_script.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace game {

// One thing a hint can say: its text and icon, said while `While` is active in the scene (always
// when unset) and, when `ShortOf` names a plot, while the player holds less of `ShortResource`
// than that plot still asks; with `Marker` shown over what it is about and the player's arrow
// pointing at `Target`.
struct HintStage {
    std::string Text;
    std::string Picture;
    engine::SceneObject* While = nullptr;
    engine::SceneObject* Target = nullptr;
    engine::SceneObject* Marker = nullptr;
    GroundBuildScript* ShortOf = nullptr;
    int ShortResource = -1;

    // Whether it is to be said now.
    bool holds() const;

    static void describe(engine::FieldList<HintStage>& f) {
        f.field("Text", &HintStage::Text);
        f.field("Picture", &HintStage::Picture);
        f.field("While", &HintStage::While);
        f.field("Target", &HintStage::Target);
        f.field("Marker", &HintStage::Marker);
        f.field("ShortOf", &HintStage::ShortOf);
        f.field("ShortResource", &HintStage::ShortResource);
    }
};

}  // namespace game
