#pragma once

#include "engine/core/fields.h"
#include "game/economy/targets_position.h"

#include <vector>

namespace game {

// One path of a flight group, and the point its item is heading for.
struct Targets {
    int IndexValue = 0;
    std::vector<TargetsPosition> targetsposition;

    static void describe(engine::FieldList<Targets>& f) {
        f.field("IndexValue", &Targets::IndexValue);
        f.field("targetsposition", &Targets::targetsposition);
    }
};

}  // namespace game
