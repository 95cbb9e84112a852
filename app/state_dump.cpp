/*
 * Collects a snapshot of the runtime as one JSON object. stateDump() reads the clock, the
 * key-value store and the current scene, walking the scene once per kind of component, then hands
 * the same object to addWhatATesterSees() for the labels, creatures, helpers, game state and
 * sounds. A missing scene or service doesn't stop the dump: its keys are still written, with an
 * empty or null value, so a reader can rely on them being there.
 */
#include "app/state_dump.h"

#include "app/creature_states.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/text_label.h"
#include "game/core/game_manager.h"
#include "game/creatures/ai_health_script.h"
#include "game/creatures/ai_movement_script.h"
#include "game/creatures/helper_ai_health_script.h"
#include "game/creatures/helper_ai_movement_script.h"
#include "game/player/character_health_script.h"
#include "game/stations/ground_build_script.h"
#include "game/stations/spend_and_get_food_trigger_script.h"

namespace app {

namespace {

const char* gameStateName(game::GameManager::GameState state) {
    using State = game::GameManager::GameState;
    // With no default case, a compiler can warn when a new state has no name here; the return
    // after the switch covers a value outside the enum.
    switch (state) {
    case State::MainMenu: return "MainMenu";
    case State::GamePlay: return "GamePlay";
    case State::GameOver: return "GameOver";
    case State::LevelComplete: return "LevelComplete";
    }
    return "unknown";
}

// What a tester reads off the screen and hears: the text of every label shown, each creature's
// and helper's health and state, the level frame's state and every sound started.
void addWhatATesterSees(const engine::Runtime& runtime, nlohmann::json& state) {
    // Made as arrays at once, because a plain json value starts as null and would be written so
    // when there is no scene.
    nlohmann::json labels = nlohmann::json::array(), creatures = nlohmann::json::array(),
                   helpers = nlohmann::json::array();
    if (auto* scene = runtime.scene()) {
        scene->forEachComponent<engine::TextLabel>([&](engine::TextLabel& l) {
            // Labels that are hidden or disabled are left out; the creature and helper callbacks
            // below make no such test.
            if (l.isActiveAndEnabled()) labels.push_back({{"path", l.object().path()}, {"text", l.text}});
        });
        // The numbers are `auto` so that creatures and helpers each keep their own number type in
        // the JSON.
        const auto living = [](const engine::Component& c, auto health, auto total, std::string doing) {
            return nlohmann::json{{"path", c.object().path()}, {"health", health}, {"total", total}, {"state", doing}};
        };
        scene->forEachComponent<game::AIMovementScript>([&](game::AIMovementScript& c) {
            // A creature without a health script is still listed, with 0 for both health and
            // total.
            const game::AIHealthScript* h = c.aihealthscript;
            creatures.push_back(living(c, h ? h->tempHealth : 0, h ? h->Health : 0, creatureState(c)));
        });
        scene->forEachComponent<game::HelperAIMovementScript>([&](game::HelperAIMovementScript& m) {
            const game::HelperAIHealthScript* h = m.healthscript;
            helpers.push_back(
                living(m, h ? h->tempcharacterhealth : 0.0f, h ? h->CharacterHealth : 0.0f, helperState(m)));
        });
    }
    state["labels"] = labels;
    state["creatures"] = creatures;
    state["helpers"] = helpers;
    const game::GameManager* frame = game::GameManager::instance;
    // Null means there is no game manager, which differs from "unknown". Both branches are wrapped
    // in json because the conditional needs one common type.
    state["gameState"] = frame ? nlohmann::json(gameStateName(frame->gamestate)) : nlohmann::json(nullptr);
    nlohmann::json sounds = nlohmann::json::array();
    const auto* audio = runtime.services().find<engine::Audio>();
    // Either the audio service or its record of starts may be absent; the list then stays empty.
    if (const engine::SoundStarts* starts = audio ? audio->starts() : nullptr)
        for (std::size_t i = 0; i < starts->size(); ++i)
            sounds.push_back({{"clip", (*starts)[i].clip}, {"time", (*starts)[i].time}});
    state["sounds"] = sounds;
}

}  // namespace

nlohmann::json stateDump(const engine::Runtime& runtime) {
    // nlohmann::json sorts the keys of an object, so the order of the steps below doesn't set
    // their order in the output.
    nlohmann::json state;
    state["scene"] = runtime.scene() ? runtime.scene()->name() : std::string();
    state["time"] = runtime.clock.time;
    state["frames"] = runtime.clock.frameCount;
    nlohmann::json store = nlohmann::json::object();
    // Each stored value is a variant, and the visitor writes the type it holds, so a number stays
    // a number in the JSON. `k = key` is there because a lambda can't capture a structured binding
    // directly before C++20.
    if (auto* kv = runtime.services().find<engine::KeyValueStore>())
        for (const auto& [key, value] : kv->entries())
            std::visit([&, k = key](const auto& v) { store[k] = v; }, value);
    state["store"] = store;
    nlohmann::json animators = nlohmann::json::array();
    if (auto* scene = runtime.scene())
        scene->forEachComponent<engine::Animator>([&](engine::Animator& a) {
            if (!a.object().activeInHierarchy()) return;
            nlohmann::json layers = nlohmann::json::array();
            // A state's place in the array is its layer number: layers[0] is the state of layer 0.
            for (int l = 0; l < a.layerCount(); ++l) layers.push_back(a.currentState(l));
            animators.push_back({{"path", a.object().path()}, {"layers", layers}});
        });
    state["animators"] = animators;
    // What the counts were spent on, and what the player has left of its health.
    nlohmann::json health = nullptr, plots = nlohmann::json::array(), stations = nlohmann::json::array();
    if (auto* scene = runtime.scene()) {
        // `health` is a single value, not a list: it stays null without such a component, and with
        // several the last one visited wins.
        scene->forEachComponent<game::CharacterHealthScript>([&](game::CharacterHealthScript& h) {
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
            // Inactive objects are left out, including those switched off through a parent, so an
            // absent path may mean inactive as well as gone.
            if (!o.activeInHierarchy()) return;
            const glm::vec3 p = o.position();
            objects.push_back({{"path", o.path()}, {"name", o.name}, {"tag", o.tag}, {"position", {p.x, p.y, p.z}}});
        });
    state["objects"] = objects;
    addWhatATesterSees(runtime, state);
    return state;
}

}  // namespace app
