#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine {

// Logs a warning the first time its key comes up, so a set-up fault met every frame is told once.
class WarnOnce {
public:
    void operator()(std::string_view key, std::string_view message) {
        if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) return;
        keys_.emplace_back(key);
        log::warning(message);
    }

private:
    std::vector<std::string> keys_;
};

}  // namespace engine
