#pragma once

#include "engine/core/fields.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// One path of points for spent items; its first point only marks where the path begins.
struct ParticleMovePointsLists {
    std::vector<engine::SceneObject*> ParticleMovePoints;

    static void describe(engine::FieldList<ParticleMovePointsLists>& f) {
        f.field("ParticleMovePoints", &ParticleMovePointsLists::ParticleMovePoints);
    }
};

}  // namespace game
