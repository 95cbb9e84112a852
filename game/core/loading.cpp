/*
 * Picks the scene to resume from the store and loads it in the background while a bar fills. The
 * name is settled at creation, a first routine waits a second and starts the load without letting
 * it activate, and a second one follows the progress frame by frame and then releases it.
 */
#include "game/core/loading.h"

#include "engine/core/log.h"
#include "engine/core/text_excerpt.h"
#include "engine/core/runtime.h"
#include "engine/ui/icon_image.h"
#include "game/core/game_store.h"
#include "game/core/scene_names.h"

#include <algorithm>

namespace game {

void Loading::describe(engine::FieldList<Loading>& f) {
    f.field("SceneToLoad", &Loading::SceneToLoad);
    f.field("FillBar", &Loading::FillBar);
    f.field("Worlds", &Loading::Worlds);
}

void Loading::onCreate() {
    // The runtime only ever looks this name up among the game's scenes (unknown: the first world).
    SceneToLoad = gameStore(*this).getString("SceneName", kFirstWorldScene);
    // The name must be in Worlds and also be known to the runtime; failing either opens the first
    // world. An empty Worlds list therefore sends any stored name there.
    const bool world = std::find(Worlds.begin(), Worlds.end(), SceneToLoad) != Worlds.end();
    if (!world || !runtime().hasScene(SceneToLoad)) {
        const std::string shown = "\"" + engine::textExcerpt(SceneToLoad) + "\"";
        engine::log::warning((runtime().hasScene(SceneToLoad) ? "stored scene " + shown + " is not a world"
                                                              : "unknown scene " + shown) +
                             "; opening \"" + kFirstWorldScene + "\" instead");
        SceneToLoad = kFirstWorldScene;
    }
    startRoutine("LoadingRoutine", LoadingRoutine());
}

engine::Routine Loading::LoadingRoutine() {
    co_await engine::waitSeconds(1.0);
    asyncOperation = runtime().loadSceneAsync(SceneToLoad);
    // Set right after the load is requested, so the new scene cannot take over before
    // ProgressRoutine allows it.
    asyncOperation->activateWhenBuilt = false;
    startRoutine("ProgressRoutine", ProgressRoutine());
}

engine::Routine Loading::ProgressRoutine() {
    // Its own shared pointer keeps this load alive and the same throughout the loop, even if
    // asyncOperation is replaced.
    const auto load = asyncOperation;
    while (load && !load->isDone) {
        if (FillBar) FillBar->fillAmount = load->progress;
        // The release has to come from inside the loop: with activation held back, the load would
        // not become done and the loop would not end.
        if (load->progress >= 0.9f) load->activateWhenBuilt = true;
        co_await engine::nextFrame();
    }
}

void Loading::LoadGamePlayScene() {
    // Does nothing during the first second, before LoadingRoutine has created the load.
    if (asyncOperation) startRoutine(ProgressRoutine());
}

bool Loading::onMessage(std::string_view message, int) {
    if (message == "LoadGamePlayScene") { LoadGamePlayScene(); return true; }
    return false;
}

}  // namespace game
