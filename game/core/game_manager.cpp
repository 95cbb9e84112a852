/*
 * Keeps the level frame's state and changes it on the scene's button messages. Retry and next both
 * raise the reset event, which returns the state to MainMenu, and then reload the level scene.
 * Next first moves the stored level number and index forward through GameData and may ask
 * LevelManager for a new order.
 */
#include "game/core/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/saturating_int.h"
#include "game/core/game_over_manager.h"
#include "game/core/level_complete_manager.h"
#include "game/presentation/ui_manager.h"
#include "game/save/game_data.h"
#include "game/save/level_manager.h"

namespace game {

namespace {

constexpr const char* kGamePlayScene = "GamePlay";

}  // namespace

void GameManager::describe(engine::FieldList<GameManager>& f) {
    f.field("gamestate", &GameManager::gamestate);
    f.field("UI", &GameManager::UI);
    f.field("levelCompleteManager", &GameManager::levelCompleteManager);
    f.field("gameOverManager", &GameManager::gameOverManager);
}

void GameManager::onCreate() {
    instance = this;
    // The manager listens to its own event: raising it is what runs GameReset, so the button
    // methods do not call that directly.
    handlers_.add<&GameManager::GameReset>(gameResetFuncEvent);
}

void GameManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GameManager::GameStart() {
    // Listeners run before the state changes, so they still see the old one.
    gameStarFuncEvent.raise();
    SetGamePlayState();
}

void GameManager::GameReset() { SetMainMenuState(); }

void GameManager::RetryBtn() {
    gameResetFuncEvent.raise();
    LoadSceneFunction(kGamePlayScene);
}

void GameManager::NextBtn() {
    // Without GameData nothing advances, but the reset and the reload below still happen.
    GameData* data = GameData::instance;
    if (!data) {
        engine::log::error(object().name + ": GameManager finds no GameData; the level does not advance");
    } else {
        LevelManager* levels = LevelManager::instance;
        const int n = levels ? static_cast<int>(levels->Levels.size()) : 0;
        if (!levels) engine::log::error(object().name + ": GameManager finds no LevelManager; the order stays");
        const int level = data->GetLevelNumber();
        // Uses the number of the level just finished. With 5 levels, finishing level 5 or 10 draws
        // a new order. The test of n guards the division when there are no levels.
        if (n > 0 && level % n == 0) levels->LevelsArrayReshuffle();
        // At the largest int the number stays where it is instead of overflowing.
        data->SetLevelNumber(engine::saturatingAdd(level, 1));
        const int index = data->GetLevelNumberIndex();
        // The index counts from 1 to n and wraps: with 5 levels, 4 becomes 5 and 5 becomes 1.
        data->SetLevelNumberIndex(index >= n ? 1 : index + 1);
    }
    gameResetFuncEvent.raise();
    LoadSceneFunction(kGamePlayScene);
}

void GameManager::LoadSceneFunction(const std::string& name) { runtime().loadScene(name); }

bool GameManager::onMessage(std::string_view message, int) {
    if (message == "GameStart") { GameStart(); return true; }
    if (message == "RetryBtn") { RetryBtn(); return true; }
    if (message == "NextBtn") { NextBtn(); return true; }
    return false;
}

}  // namespace game
