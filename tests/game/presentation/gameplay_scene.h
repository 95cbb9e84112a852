#pragma once

#include "engine/audio/audio.h"
#include "engine/content/asset_library.h"
#include "engine/content/content_scenes.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_layout.h"
#include "helpers/temp_folder.h"
#include "helpers/test_world.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace acre_test {

// The game's own "GamePlay" scene file over a real store, on a phone-sized screen.
struct GamePlayScene {
    TempFolder folder;
    TestWorld world;
    engine::KeyValueStore* store = nullptr;
    engine::Screen* screen = nullptr;

    GamePlayScene() {
        auto& services = world.runtime.services();
        store = &services.emplace<engine::KeyValueStore>(folder / "save.sqlite");
        screen = &services.emplace<engine::Screen>();
        services.emplace<engine::Audio>(world.runtime.clock, engine::Audio::Output::Silent);
        auto& assets = services.emplace<engine::AssetLibrary>(world.runtime);
        assets.load(std::filesystem::path(ACRE_SOURCE_DIR) / "content");
        engine::registerContentScenes(world.runtime, assets);
    }

    // Loads the scene and runs its first frame.
    void open() {
        world.runtime.loadSceneNow("GamePlay");
        world.frame();
    }

    // Any object, active or not, by its path.
    engine::SceneObject& at(const std::string& path) const {
        engine::SceneObject* found = nullptr;
        world.scene().forEachObject([&](engine::SceneObject& o) {
            if (!found && o.path() == path) found = &o;
        });
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    bool shown(const std::string& path) const { return at(path).activeInHierarchy(); }

    // Where the object's pivot is on the screen now, in pixels; NaN when it is not laid out.
    glm::vec2 pixelOf(const engine::SceneObject& o) const {
        engine::UiLayout layout;
        layout.compute(world.scene(), *screen);
        const engine::UiNode* node = layout.find(o);
        return node ? node->pixel({0.0f, 0.0f}) : glm::vec2(std::numeric_limits<float>::quiet_NaN());
    }

    double now() const { return world.runtime.clock.time; }
    void runFor(double seconds) { world.runUntil(now() + seconds); }
};

}  // namespace acre_test
