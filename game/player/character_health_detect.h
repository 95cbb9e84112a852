#pragma once

#include "engine/core/fields.h"

#include <string>

namespace game {

// One entry of a character's damage table: the health lost per application.
struct CharacterHealthDetect {
    std::string HealthDetectName;  // editor label only
    int HealthDetect = 0;

    static void describe(engine::FieldList<CharacterHealthDetect>& f) {
        f.field("HealthDetectName", &CharacterHealthDetect::HealthDetectName);
        f.field("HealthDetect", &CharacterHealthDetect::HealthDetect);
    }
};

}  // namespace game
