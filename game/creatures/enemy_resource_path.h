#pragma once

#include "engine/core/fields.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// One path a creature's drop is carried along; the drop appears at its first point.
struct EnemyResourcePath {
    std::vector<engine::SceneObject*> EnemyResourceMovePath;

    static void describe(engine::FieldList<EnemyResourcePath>& f) {
        f.field("EnemyResourceMovePath", &EnemyResourcePath::EnemyResourceMovePath);
    }
};

}  // namespace game
