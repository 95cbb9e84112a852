#pragma once

#include "engine/core/fields.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace game {

// One thing a hint can say: its text and icon, said while `While` is active in the scene (always
// when unset), with `Marker` shown over what it is about and the player's arrow pointing at `Target`.
struct HintStage {
    std::string Text;
    std::string Picture;
    engine::SceneObject* While = nullptr;
    engine::SceneObject* Target = nullptr;
    engine::SceneObject* Marker = nullptr;

    static void describe(engine::FieldList<HintStage>& f) {
        f.field("Text", &HintStage::Text);
        f.field("Picture", &HintStage::Picture);
        f.field("While", &HintStage::While);
        f.field("Target", &HintStage::Target);
        f.field("Marker", &HintStage::Marker);
    }
};

}  // namespace game
