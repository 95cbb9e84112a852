/*
 * Ends a lost level after a delay, started by a call or by a button message. The routine sets the
 * state, counts the attempt, raises the event and plays the sound, in that order. It finds its
 * partners through their static instances, and when one is missing it logs this and stops there,
 * keeping what is already done.
 */
#include "game/core/game_over_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/saturating_int.h"
#include "game/core/game_manager.h"
#include "game/presentation/sounds_manager.h"
#include "game/save/game_data.h"

namespace game {

void GameOverManager::GameOver(float time) {
    // Two routines running together could both pass the state test and count the attempt twice.
    if (GameOverCor) stopRoutine(GameOverCor);
    GameOverCor = startRoutine("DelayGameOver", DelayGameOver(time));
}

engine::Routine GameOverManager::DelayGameOver(float time) {
    co_await engine::waitSeconds(time);
    GameManager* manager = GameManager::instance;
    if (!manager) {
        engine::log::error(object().name + ": GameOverManager finds no GameManager; the game is not over");
        co_return;
    }
    // Asked after the delay, so a level completed in the meantime is not turned into a loss.
    // MainMenu passes as well as GamePlay. With a time of 2 the state changes 3 seconds after the
    // call.
    if (manager->IsGameOverState() || manager->IsLevelCompleteState()) co_return;
    co_await engine::waitSeconds(1.0);
    manager->SetGameOverState();
    // The final step: a fault here is logged and ends the step; the state stays GameOver.
    GameData* data = GameData::instance;
    if (!data) {
        engine::log::error(object().name + ": game over finds no GameData to count the attempt");
        co_return;
    }
    // Counted before the event, so listeners already read the new number.
    data->SetLevelAttemptRate(engine::saturatingAdd(data->GetLevelAttemptRate(), 1));
    gameOverFuncEvent.raise();
    SoundsManager* sounds = SoundsManager::instance;
    if (!sounds) {
        engine::log::error(object().name + ": game over finds no SoundsManager for the fail sound");
        co_return;
    }
    sounds->PlayLevelFailSound(sounds->AS);
}

bool GameOverManager::onMessage(std::string_view message, int value) {
    if (message != "GameOver") return false;
    GameOver(static_cast<float>(value));
    return true;
}

}  // namespace game
