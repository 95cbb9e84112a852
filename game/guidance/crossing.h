#pragma once

#include "engine/core/fields.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// A way over what cannot be walked through (a bridge over a stream, an opened gate in a fence),
// given by its two ends, one on either side. It counts only while both ends are active, so a
// bridge that a plot builds leads nowhere before it is bought.
struct Crossing {
    engine::SceneObject* EndA = nullptr;
    engine::SceneObject* EndB = nullptr;

    static void describe(engine::FieldList<Crossing>& f) {
        f.field("EndA", &Crossing::EndA);
        f.field("EndB", &Crossing::EndB);
    }
};

// Where to head from `from` on the way to `goal`, on the ground: straight there, unless a crossing
// has the two on different sides; then to its near end, and from that end or from on it to its
// far end. Of several such crossings the first listed is taken first.
glm::vec3 wayPoint(const std::vector<Crossing>& crossings, const glm::vec3& from, const glm::vec3& goal);

}  // namespace game
