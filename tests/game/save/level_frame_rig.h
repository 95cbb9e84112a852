#pragma once

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/subscriptions.h"
#include "engine/store/key_value_store.h"
#include "game/save/game_data.h"
#include "game/save/level_info.h"
#include "game/save/level_manager.h"
#include "helpers/temp_folder.h"
#include "helpers/test_world.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace acre_test {

// Writes down the level numbers the level list shows, as the HUD would.
class ShownLevels : public engine::Component {
public:
    std::vector<int> got;
    void show(int level) { got.push_back(level); }

protected:
    void onStart() override {
        if (auto* levels = game::LevelManager::instance) handlers_.add<&ShownLevels::show>(levels->levelCreateFuncEvent);
    }

private:
    engine::Subscriptions handlers_{this, engine::Subscriptions::Until::Destroyed};
};

// The level frame's saved data and level list, built in code over a real store as the scene
// "GamePlay", so that reloading it builds it afresh. Template i holds one child named by the
// i-th capital letter, which tells the built copy apart.
struct LevelFrameRig {
    TempFolder folder;
    std::unique_ptr<TestWorld> world;
    engine::KeyValueStore* store = nullptr;
    int count = 3;
    // Set before load: changes the list's fields.
    std::function<void(game::LevelManager&)> configure;
    // Set before load: the rest of the scene, built after the level list.
    std::function<void(engine::Scene&)> extra;

    LevelFrameRig() { open(); }

    void open() {
        world = std::make_unique<TestWorld>();
        store = &world->runtime.services().emplace<engine::KeyValueStore>(folder / "save.sqlite");
    }
    // A new launch over the same file; the store saves at exit.
    void reopen() {
        world.reset();
        open();
    }

    void load() {
        world->add("GamePlay", [this](engine::Scene& s) {
            s.createObject("GameData").addComponent<game::GameData>();
            s.createObject("Hud").addComponent<ShownLevels>();
            auto& manager = s.createObject("LevelManager").addComponent<game::LevelManager>();
            auto& holder = s.createObject("Levels");
            for (int i = 0; i < count; ++i) {
                auto& t = s.createObject("Template" + std::to_string(i), &holder);
                t.setActive(false);
                s.createObject(std::string(1, static_cast<char>('A' + i)), &t);
                manager.Levels.push_back(&t.addComponent<game::LevelInfo>());
            }
            if (configure) configure(manager);
            if (extra) extra(s);
        });
        world->runtime.loadSceneNow("GamePlay");
        world->frame();
    }

    game::LevelManager& levels() const { return *game::LevelManager::instance; }
    const std::vector<int>& shown() const { return world->find("Hud").getComponent<ShownLevels>()->got; }
    // The letter of the level that was built, or "" when none.
    static std::string letterOf(const game::LevelInfo* level) {
        return level && level->object().childCount() == 1 ? level->object().child(0)->name : "";
    }
    std::string built() const { return letterOf(levels().CurrentLevel); }
    std::string listLetters() const {
        std::string out;
        for (const auto* l : levels().Levels) out += letterOf(l);
        return out;
    }
    std::string storedOrder() const { return store->getString("LevelsRandomizationOrder", "(none)"); }
};

}  // namespace acre_test
