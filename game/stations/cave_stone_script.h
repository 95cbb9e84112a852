#pragma once

#include "engine/core/fields.h"

namespace engine {
class SceneObject;
}

namespace game {

// One stone of a cave wall, in the order the stones fall.
struct CaveStoneScript {
    engine::SceneObject* CaveStoneObject = nullptr;  // hidden when it falls
    int TotalHitRequired = 1;

    static void describe(engine::FieldList<CaveStoneScript>& f) {
        f.field("CaveStoneObject", &CaveStoneScript::CaveStoneObject);
        f.field("TotalHitRequired", &CaveStoneScript::TotalHitRequired);
    }
};

}  // namespace game
