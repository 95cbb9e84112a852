#pragma once

#include "engine/core/fields.h"

#include <string>

namespace game {

// A band of health values and the clip set the character uses inside it.
struct AnimationClass {
    std::string AnimationOverrider;  // clip set name of the character's animator file
    int AnimationStartValue = 0;     // upper end, included
    int AnimationEndValue = 0;       // lower end, included

    static void describe(engine::FieldList<AnimationClass>& f) {
        f.field("AnimationOverrider", &AnimationClass::AnimationOverrider);
        f.field("AnimationStartValue", &AnimationClass::AnimationStartValue);
        f.field("AnimationEndValue", &AnimationClass::AnimationEndValue);
    }
};

}  // namespace game
