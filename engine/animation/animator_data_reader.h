#pragma once

#include "engine/animation/animator_data.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Reads animator data from the JSON text of one file. On a fault `data` is empty and `error`
// is one line naming the file (`fileLabel`) and the field.
struct AnimatorDataResult {
    std::shared_ptr<const AnimatorData> data;
    std::string error;
};

AnimatorDataResult readAnimatorData(std::string_view jsonText, std::string_view name, std::string_view fileLabel);

}  // namespace engine
