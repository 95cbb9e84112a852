/*
 * Ends a won level after a delay, started by a call or by a button message. The routine changes
 * the state, resets the attempts, raises the event, plays the sound and starts the coins, each
 * step depending on the ones before it. A missing partner is logged and ends the routine at that
 * point.
 */
#include "game/core/level_complete_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/game_manager.h"
#include "game/presentation/currency_animation_handler.h"
#include "game/presentation/sounds_manager.h"
#include "game/save/game_data.h"

namespace game {

void LevelCompleteManager::LevelComplete(float time) {
    // The new delay counts from this call: with 3 seconds asked for, and again 2 seconds later,
    // the level completes 5 seconds after the first call.
    if (LevelCompleteCor) stopRoutine(LevelCompleteCor);
    LevelCompleteCor = startRoutine("DelayLevelComplete", DelayLevelComplete(time));
}

engine::Routine LevelCompleteManager::DelayLevelComplete(float time) {
    co_await engine::waitSeconds(time);
    GameManager* manager = GameManager::instance;
    if (!manager) {
        engine::log::error(object().name + ": LevelCompleteManager finds no GameManager; the level is not complete");
        co_return;
    }
    // Tested after the wait. A level that is over, already completed or back in the main menu is
    // left alone, so the rewards below are not given twice for one play.
    if (!manager->IsGamePlayState()) co_return;
    manager->SetLevelCompleteState();
    // The final step: a fault here is logged and ends the step; the state stays LevelComplete.
    GameData* data = GameData::instance;
    if (!data) {
        engine::log::error(object().name + ": level complete finds no GameData to reset the attempts");
        co_return;
    }
    // Reset before the event, so listeners read 1 and not the attempts that the win took.
    data->SetLevelAttemptRate(1);
    levelCompleteFuncEvent.raise();
    SoundsManager* sounds = SoundsManager::instance;
    if (!sounds) {
        engine::log::error(object().name + ": level complete finds no SoundsManager for the win sound");
        co_return;
    }
    sounds->PlayLevelWinSound(sounds->AS);
    // Reached only when the sound manager exists; without it the coins do not fly either.
    CurrencyAnimationHandler* coins = CurrencyAnimationHandler::instance;
    if (!coins) {
        engine::log::error(object().name + ": level complete finds no CurrencyAnimationHandler for the coins");
        co_return;
    }
    coins->RunGemAnimation(glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.0f), glm::vec3(1.0f));
}

bool LevelCompleteManager::onMessage(std::string_view message, int value) {
    if (message != "LevelComplete") return false;
    LevelComplete(static_cast<float>(value));
    return true;
}

}  // namespace game
