#pragma once

#include "engine/audio/audio.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/content/asset_library.h"
#include "engine/content/content_scenes.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/store/key_value_store.h"
#include "helpers/temp_folder.h"
#include "helpers/test_world.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace acre_test {

// The game's own content folder over a real, fresh store, on a phone-sized screen, with the
// silent sound output that records what plays; a scene of it opens with open().
struct ContentScene {
    TempFolder folder;
    TestWorld world;
    engine::KeyValueStore* store = nullptr;
    engine::Screen* screen = nullptr;
    engine::Audio* audio = nullptr;

    ContentScene() {
        auto& services = world.runtime.services();
        store = &services.emplace<engine::KeyValueStore>(folder / "save.sqlite");
        screen = &services.emplace<engine::Screen>();
        audio = &services.emplace<engine::Audio>(world.runtime.clock, engine::Audio::Output::Silent);
        auto& assets = services.emplace<engine::AssetLibrary>(world.runtime);
        assets.load(std::filesystem::path(ACRE_SOURCE_DIR) / "content");
        engine::registerContentScenes(world.runtime, assets);
    }

    // Loads the scene and runs its first frame.
    void open(const std::string& name) {
        world.runtime.loadSceneNow(name);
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

    // How often `clip` has been played, or played looping.
    int plays(const std::string& clip, bool looping = false) const {
        int n = 0;
        for (const auto& p : audio->silent()->plays())
            if (p.clip == clip && (!looping || p.loop)) ++n;
        return n;
    }

    double now() const { return world.runtime.clock.time; }
    void runFor(double seconds) { world.runUntil(now() + seconds); }
};

}  // namespace acre_test
