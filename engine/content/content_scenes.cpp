/*
 * Loads scene files in two ways: a part at a time for a running program, and all at once to check
 * a whole content folder. registerContentScenes() gives the runtime a step function per scene that
 * reads the file on its first call, builds some objects on each call and returns its progress up
 * to 1. validateContent() loads everything into a Runtime of its own and returns the problems
 * instead of logging them.
 */
#include "engine/content/content_scenes.h"

#include "engine/content/asset_library.h"
#include "engine/content/repeated_components.h"
#include "engine/content/scene_checks.h"
#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <memory>
#include <optional>

namespace engine {

namespace {

struct StagedLoad {
    std::optional<nlohmann::json> document;
    ContentErrors errors;
    std::unique_ptr<SceneLoader> loader;
    bool failed = false;
};

void report(const ContentErrors& errors) {
    for (const auto& e : errors) log::error(e.text());
}

}  // namespace

void registerContentScenes(Runtime& runtime, AssetLibrary& assets) {
    for (const auto& name : assets.sceneNames()) {
        // The name is copied because the loop variable is gone by the time a step runs. The
        // library is held by reference and must outlive the registered scenes.
        runtime.registerStagedScene(name, [&assets, name]() -> SceneBuildStep {
            // One state per load, shared by all copies of the step. A new load gets a new state
            // and so reads the file again.
            auto load = std::make_shared<StagedLoad>();
            return [&assets, name, load](Scene& scene) -> float {
                if (load->failed) return 1.0f;
                if (!load->loader) {
                    load->document = assets.readScene(name, load->errors);
                    if (!load->document) {
                        load->failed = true;
                        report(load->errors);
                        return 1.0f;
                    }
                    load->loader = std::make_unique<SceneLoader>(assets, scene, load->errors);
                    load->loader->begin(*load->document, "scenes/" + name + ".json");
                }
                const float done = load->loader->step(kObjectsPerLoadStep);
                if (done >= 1.0f) {
                    report(load->errors);
                    // The loader goes before the document it was started with.
                    load->loader.reset();
                    load->document.reset();
                    load->failed = true;  // a finished build does nothing more
                }
                return done;
            };
        });
    }
}

ContentErrors validateContent(const std::filesystem::path& contentDir) {
    Runtime runtime;
    auto& assets = runtime.services().emplace<AssetLibrary>(runtime);
    assets.load(contentDir);
    ContentErrors errors = assets.errors();
    {
        Scene scratch(runtime, "validate-prefabs");
        for (const auto& prefab : assets.prefabNames()) {
            SceneLoader loader(assets, scratch, errors);
            loader.instantiate(prefab, nullptr);
        }
    }
    for (const auto& name : assets.sceneNames()) {
        Scene scene(runtime, name);
        // If the list grows from 3 to 4 errors during the load, this scene skips the checks below.
        const std::size_t before = errors.size();
        SceneLoader::loadScene(assets, name, scene, errors);
        // These rules only make sense on a scene that loaded whole.
        if (errors.size() != before) continue;
        checkRepeatedComponents(scene, "scenes/" + name + ".json", errors);
        SceneChecks::shared().run(scene, "scenes/" + name + ".json", errors);
    }
    // One line per problem, however many files repeat it.
    removeRepeatedErrors(errors);
    return errors;
}

}  // namespace engine
