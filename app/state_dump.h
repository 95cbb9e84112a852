#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

namespace app {

// The state a run leaves behind, for testers and scenario tests (docs/state-dump.md lists the fields).
nlohmann::json stateDump(const engine::Runtime& runtime);

}  // namespace app
