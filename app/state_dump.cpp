#include "app/state_dump.h"

#include "engine/core/runtime.h"
#include "engine/store/key_value_store.h"

namespace app {

nlohmann::json stateDump(const engine::Runtime& runtime) {
    auto& rt = const_cast<engine::Runtime&>(runtime);
    nlohmann::json state;
    state["scene"] = rt.scene() ? rt.scene()->name() : std::string();
    state["time"] = rt.clock.time;
    state["frames"] = rt.clock.frameCount;
    nlohmann::json store = nlohmann::json::object();
    if (auto* kv = rt.services().find<engine::KeyValueStore>())
        for (const auto& [key, value] : kv->entries())
            std::visit([&, k = key](const auto& v) { store[k] = v; }, value);
    state["store"] = store;
    return state;
}

}  // namespace app
