#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

namespace app {

// The state a headless run leaves behind, for scenario tests: scene, time, frames and store.
nlohmann::json stateDump(const engine::Runtime& runtime);

}  // namespace app
