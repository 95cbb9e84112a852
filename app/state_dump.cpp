#include "app/state_dump.h"

#include "engine/animation/animator.h"
#include "engine/core/runtime.h"
#include "engine/store/key_value_store.h"

namespace app {

nlohmann::json stateDump(const engine::Runtime& runtime) {
    nlohmann::json state;
    state["scene"] = runtime.scene() ? runtime.scene()->name() : std::string();
    state["time"] = runtime.clock.time;
    state["frames"] = runtime.clock.frameCount;
    nlohmann::json store = nlohmann::json::object();
    if (auto* kv = runtime.services().find<engine::KeyValueStore>())
        for (const auto& [key, value] : kv->entries())
            std::visit([&, k = key](const auto& v) { store[k] = v; }, value);
    state["store"] = store;
    nlohmann::json animators = nlohmann::json::array();
    if (auto* scene = runtime.scene())
        scene->forEachComponent<engine::Animator>([&](engine::Animator& a) {
            if (!a.object().activeInHierarchy()) return;
            nlohmann::json layers = nlohmann::json::array();
            for (int l = 0; l < a.layerCount(); ++l) layers.push_back(a.currentState(l));
            animators.push_back({{"path", a.object().path()}, {"layers", layers}});
        });
    state["animators"] = animators;
    nlohmann::json objects = nlohmann::json::array();
    if (auto* scene = runtime.scene())
        scene->forEachObject([&](engine::SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            const glm::vec3 p = o.position();
            objects.push_back({{"path", o.path()}, {"name", o.name}, {"tag", o.tag}, {"position", {p.x, p.y, p.z}}});
        });
    state["objects"] = objects;
    return state;
}

}  // namespace app
