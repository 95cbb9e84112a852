/*
 * Loads each scene of the content folder into a runtime of its own, rebuilds the storage keys its
 * plots, stations and harvestables use, and remembers the first writer of each key. That map lives
 * across the scene loop, so a clash between two worlds is found as well as one inside a single
 * world. Nothing is read from or written to stored progress here.
 */
#include "game/core/stored_key_collisions.h"

#include "engine/content/asset_library.h"
#include "engine/content/scene_loader.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/core/game_controller_script.h"
#include "game/economy/resources_health_data.h"
#include "game/economy/resources_health_script.h"
#include "game/stations/ground_build_script.h"
#include "game/stations/spend_and_get_food_trigger_script.h"

#include <map>
#include <set>
#include <string>

namespace game {

namespace {

// Holds copies of the names, since the scene an entry came from is gone by the time a later scene
// is compared with it.
struct Writer {
    std::string file, object, component;
    bool operator==(const Writer&) const = default;
};

}  // namespace

engine::ContentErrors StoredKeyCollisions::check(const std::filesystem::path& contentDir) {
    engine::Runtime runtime;
    auto& assets = runtime.services().emplace<engine::AssetLibrary>(runtime);
    assets.load(contentDir);
    engine::ContentErrors errors;
    std::map<std::string, Writer> writers;
    std::set<std::pair<std::string, std::string>> reported;  // pairs of objects, once each
    for (const auto& name : assets.sceneNames()) {
        engine::Scene scene(runtime, name);
        engine::ContentErrors loadErrors;  // the content check reports these
        // A scene that loads with errors is skipped whole, so its keys are not compared until
        // those errors are gone.
        if (!engine::SceneLoader::loadScene(assets, name, scene, loadErrors) || !loadErrors.empty()) continue;
        const GameControllerScript* controller = nullptr;
        scene.forEachComponent<GameControllerScript>([&](const GameControllerScript& c) { controller = &c; });
        if (!controller) continue;  // not a world: nothing stored per world
        const int world = controller->WordID;
        const std::string file = "scenes/" + name + ".json";
        auto add = [&](const std::string& key, const engine::Component& c, const char* cls) {
            Writer w{file, c.object().path(), cls};
            auto [it, fresh] = writers.emplace(key, w);
            // The same component kind on the same object may form a key twice without a report;
            // another object with that key goes on to the error.
            if (fresh || it->second == w) return;
            // The first key two objects share tells enough; their other keys follow from it.
            if (!reported.insert({it->second.file + " " + it->second.object, w.file + " " + w.object}).second) return;
            errors.push_back({file, w.object, cls, "",
                              "stored key \"" + key + "\" is also written by " + it->second.file + " object " +
                                  it->second.object});
        };
        scene.forEachComponent<GroundBuildScript>([&](const GroundBuildScript& plot) {
            // The numbers are added before they become text, so world 1 with GroundID 12 and world
            // 2 with GroundID 11 both start their keys with "13".
            const std::string n = std::to_string(world + plot.GroundID);
            add(n + plot.GroundUnlockStringSave, plot, "GroundBuildScript");
            for (const auto& r : plot.requireddata) add(n + r.ResourceName + r.AmountStoreString, plot, "GroundBuildScript");
        });
        scene.forEachComponent<SpendAndGetFoodTriggerScript>([&](const SpendAndGetFoodTriggerScript& station) {
            // Here the world's number is also put in front as text: world 1 with FireAreaID 2
            // gives "1" and "3", so "13".
            const std::string n = std::to_string(world) + std::to_string(world + station.FireAreaID);
            for (const auto& c : station.spendfoodclass) add(n + c.GetResourcesStoreSave, station, "SpendAndGetFoodTriggerScript");
        });
        // Only what can be used up for good stores anything.
        scene.forEachComponent<ResourcesHealthScript>([&](const ResourcesHealthScript& h) {
            if (!h.resourcehealthdata || h.resourcehealthdata->RegenerationCheck) return;
            add(std::to_string(world + h.resourcehealthdata->ResourceID) + h.ObjectDataStoreString, h, "ResourcesHealthScript");
        });
    }
    return errors;
}

}  // namespace game
