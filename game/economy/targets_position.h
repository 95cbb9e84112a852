#pragma once

#include "engine/core/fields.h"

namespace engine {
class SceneObject;
}

namespace game {

// One point of a flight-group path: the object whose current position is the point, and the
// speed of the leg towards it.
struct TargetsPosition {
    engine::SceneObject* TargetPosition = nullptr;
    float Speed = 0.0f;

    TargetsPosition() = default;
    TargetsPosition(engine::SceneObject* target, float speed) : TargetPosition(target), Speed(speed) {}

    static void describe(engine::FieldList<TargetsPosition>& f) {
        f.field("TargetPosition", &TargetsPosition::TargetPosition);
        f.field("Speed", &TargetsPosition::Speed);
    }
};

}  // namespace game
