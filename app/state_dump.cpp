/*
 * Takes a snapshot of a runtime as one JSON object, reading the clock, the key-value store and the
 * current scene. Each section is gathered in a local value and then put under its key. The keys
 * are therefore present even without a scene or a store, holding an empty string, an empty
 * container or, for health, null.
 */
#include "app/state_dump.h"

#include "engine/animation/animator.h"
#include "engine/core/runtime.h"
#include "engine/store/key_value_store.h"
#include "game/player/character_health_script.h"
#include "game/stations/ground_build_script.h"
#include "game/stations/spend_and_get_food_trigger_script.h"

namespace app {

nlohmann::json stateDump(const engine::Runtime& runtime) {
    nlohmann::json state;
    state["scene"] = runtime.scene() ? runtime.scene()->name() : std::string();
    state["time"] = runtime.clock.time;
    state["frames"] = runtime.clock.frameCount;
    nlohmann::json store = nlohmann::json::object();
    // Visiting the variant keeps each value's own JSON type. The copy k = key is there because a
    // C++17 lambda cannot capture a structured binding directly.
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
            // The JSON library reads a braced list of pairs that each start with a string as an
            // object, so this appends one object with two keys.
            animators.push_back({{"path", a.object().path()}, {"layers", layers}});
        });
    state["animators"] = animators;
    // What the counts were spent on, and what the player has left of its health.
    nlohmann::json health = nullptr, plots = nlohmann::json::array(), stations = nlohmann::json::array();
    if (auto* scene = runtime.scene()) {
        scene->forEachComponent<game::CharacterHealthScript>([&](game::CharacterHealthScript& h) {
            // Assigned, not appended: with several such components the last one visited stays.
            health = {{"path", h.object().path()}, {"current", h.tempcharacterhealth}, {"total", h.CharacterHealth}};
        });
        scene->forEachComponent<game::GroundBuildScript>([&](game::GroundBuildScript& p) {
            plots.push_back({{"path", p.object().path()}, {"unlocked", p.unlocked()}});
        });
        scene->forEachComponent<game::SpendAndGetFoodTriggerScript>([&](game::SpendAndGetFoodTriggerScript& s) {
            stations.push_back({{"path", s.object().path()}, {"items", s.TempObjectStore.size()}});
        });
    }
    state["health"] = health;
    state["plots"] = plots;
    state["stations"] = stations;
    nlohmann::json objects = nlohmann::json::array();
    if (auto* scene = runtime.scene())
        scene->forEachObject([&](engine::SceneObject& o) {
            // Inactive objects are left out here, as for animators; health, plots and stations
            // have no such test.
            if (!o.activeInHierarchy()) return;
            const glm::vec3 p = o.position();
            objects.push_back({{"path", o.path()}, {"name", o.name}, {"tag", o.tag}, {"position", {p.x, p.y, p.z}}});
        });
    state["objects"] = objects;
    return state;
}

}  // namespace app
