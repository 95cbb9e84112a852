#pragma once

#include "engine/core/fields.h"

#include <string_view>
#include <vector>

namespace engine {

// Easing curves; content files name them as written here ("OutQuad").
enum class Ease : int {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// How a tween with more than one cycle repeats.
enum class LoopKind : int { Restart, Yoyo, Incremental };

template <>
struct EnumNames<Ease> {
    static inline const std::vector<std::string_view> names{
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InBack", "OutBack", "InOutBack",
        "InElastic", "OutElastic", "InOutElastic",
        "InBounce", "OutBounce", "InOutBounce",
    };
};

template <>
struct EnumNames<LoopKind> {
    static inline const std::vector<std::string_view> names{"Restart", "Yoyo", "Incremental"};
};

// The eased fraction for t in 0..1; 0 maps to 0 and 1 to 1 (back and elastic overshoot between).
float ease(Ease kind, float t);

}  // namespace engine
