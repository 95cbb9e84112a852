/*
 * Keeps the HUD in step with the game's events. onCreate puts the level-number and coin panels out
 * of view, then onStart slides them in and subscribes the Set methods to the managers' events.
 * From then on those events switch the dialogue objects, and some also slide panels through
 * animate. LevelManager::instance and GameManager::instance must be set before onStart, since they
 * are looked up once, there.
 */
#include "game/presentation/ui_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "game/core/game_manager.h"
#include "game/core/game_over_manager.h"
#include "game/core/level_complete_manager.h"
#include "game/save/level_manager.h"

#include <string>

namespace game {

namespace {

// A screen that was not assigned is skipped, so the callers need no null checks of their own.
void show(engine::SceneObject* screen, bool shown) {
    if (screen) screen->setActive(shown);
}

}  // namespace

void UIManager::onCreate() {
    instance = this;
    // A slide of zero seconds uses the same path as the visible ones, so the start position needs
    // no separate code.
    AnimateGamePlayLevelNumber(kHiddenY, 0.0f, engine::Ease::Linear);
    AnimateCoinTextParent(kHiddenY, 0.0f, engine::Ease::Linear);
}

void UIManager::onStart() {
    AnimateGamePlayLevelNumber(kShownY, 1.0f, engine::Ease::Linear);
    AnimateCoinTextParent(kShownY, 1.0f, engine::Ease::Linear);
    // The frame's managers must exist by now; the scene lists them with the HUD.
    if (LevelManager* levels = LevelManager::instance)
        handlers_.add<&UIManager::SetGamePlayLevelNumberText>(levels->levelCreateFuncEvent, *levels);
    else
        engine::log::error(object().name + ": UIManager finds no LevelManager; the level number is not shown");
    // Looked up after the level subscription, so that a missing GameManager costs the screen
    // switching but not the level number.
    GameManager* manager = GameManager::instance;
    if (!manager) {
        engine::log::error(object().name + ": UIManager finds no GameManager; its screens do not switch");
        return;
    }
    handlers_.add<&UIManager::SetGameStartUI>(manager->gameStarFuncEvent, *manager);
    handlers_.add<&UIManager::SetGameResetUI>(manager->gameResetFuncEvent, *manager);
    // A GameManager without this pointer loses just the game-over screen; the other subscriptions
    // still stand. The level-complete manager below is treated the same way.
    if (auto* over = manager->gameOverManager) handlers_.add<&UIManager::SetGameOverUI>(over->gameOverFuncEvent, *over);
    if (auto* complete = manager->levelCompleteManager)
        handlers_.add<&UIManager::SetLevelCompleteUI>(complete->levelCompleteFuncEvent, *complete);
}

// Pauses the slides rather than dropping them; the next animate call for a panel kills its paused
// slide before starting another.
void UIManager::onDisable() {
    if (auto* tweens = scene().services().find<engine::TweenService>()) {
        if (GamePlayLevelNumberParent) tweens->pause(GamePlayLevelNumberParent->object());
        if (CoinTextParent) tweens->pause(CoinTextParent->object());
    }
}

void UIManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void UIManager::animate(engine::ScreenRect* panel, float y, float seconds, engine::Ease ease) {
    if (!panel) return;
    auto& tweens = engine::TweenService::of(scene());
    // A stopped slide is never resumed, so it is dropped where it stands rather than kept paused.
    tweens.kill(panel->object());
    // The start height is read from the panel instead of being assumed, so a slide can begin from
    // wherever the last one was cut off. A linear slide from 1000 to -250 in one second passes 375
    // at the half.
    tweens.value(
        panel->object(), [panel] { return panel->anchoredPosition.y; },
        [panel](float v) { panel->anchoredPosition.y = v; }, y, {.duration = seconds, .ease = ease});
}

void UIManager::AnimateGamePlayLevelNumber(float Ypos, float speed, engine::Ease ease) {
    animate(GamePlayLevelNumberParent, Ypos, speed, ease);
}

void UIManager::AnimateCoinTextParent(float Ypos, float speed, engine::Ease ease) {
    animate(CoinTextParent, Ypos, speed, ease);
}

void UIManager::SetGamePlayLevelNumberText(int Level) {
    if (GamePlayLevelNumberText) GamePlayLevelNumberText->text = "Level " + std::to_string(Level);
}

// Leaves the game-over and level-complete screens alone; SetGameResetUI is what hides those.
void UIManager::SetGameStartUI() {
    show(MainMenuDialogue, false);
    show(GamePlayDialogue, true);
}

void UIManager::SetGameResetUI() {
    show(MainMenuDialogue, true);
    show(GamePlayDialogue, false);
    show(GameOverDialogue, false);
    show(LevelCompleteDialogue, false);
    AnimateGamePlayLevelNumber(kShownY, 1.0f, engine::Ease::Linear);
}

// Slides out the level number but not the coins, which stay where they are; SetGameOverUI moves
// both panels.
void UIManager::SetLevelCompleteUI() {
    show(LevelCompleteDialogue, true);
    show(MainMenuDialogue, false);
    show(GamePlayDialogue, false);
    AnimateGamePlayLevelNumber(kHiddenY, 1.0f, engine::Ease::Linear);
}

void UIManager::SetGameOverUI() {
    show(GameOverDialogue, true);
    show(MainMenuDialogue, false);
    show(GamePlayDialogue, false);
    AnimateGamePlayLevelNumber(kHiddenY, 1.0f, engine::Ease::Linear);
    AnimateCoinTextParent(kHiddenY, 1.0f, engine::Ease::Linear);
}

}  // namespace game
