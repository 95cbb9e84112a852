#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

#include <string>
#include <vector>

namespace game {

class GameOverManager;
class LevelCompleteManager;
class UIManager;

// The level frame's game state and its retry and next-level actions. Nothing in the gathering
// game calls into it; the GamePlay scene's buttons do.
class GameManager : public engine::Component {
public:
    enum class GameState : int { MainMenu = 0, GamePlay = 1, GameOver = 2, LevelComplete = 3 };
    using GameStarFunc = engine::Event<void()>;

    static inline GameManager* instance = nullptr;

    GameState gamestate = GameState::MainMenu;
    UIManager* UI = nullptr;
    LevelCompleteManager* levelCompleteManager = nullptr;
    GameOverManager* gameOverManager = nullptr;
    GameStarFunc gameStarFuncEvent;
    GameStarFunc gameResetFuncEvent;

    static void describe(engine::FieldList<GameManager>& f);

    void SetMainMenuState() { gamestate = GameState::MainMenu; }
    void SetGamePlayState() { gamestate = GameState::GamePlay; }
    void SetGameOverState() { gamestate = GameState::GameOver; }
    void SetLevelCompleteState() { gamestate = GameState::LevelComplete; }
    bool IsMainMenuState() const { return gamestate == GameState::MainMenu; }
    bool IsGamePlayState() const { return gamestate == GameState::GamePlay; }
    bool IsGameOverState() const { return gamestate == GameState::GameOver; }
    bool IsLevelCompleteState() const { return gamestate == GameState::LevelComplete; }

    void GameStart();
    void GameReset();
    void RetryBtn();
    // Advances the stored level number and index, drawing a new level order after each full
    // cycle, then reloads the scene.
    void NextBtn();
    void LoadSceneFunction(const std::string& name);

    // Button bindings: "GameStart", "RetryBtn", "NextBtn".
    bool onMessage(std::string_view message, int value) override;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    engine::Subscriptions handlers_{this, engine::Subscriptions::Until::Destroyed};
};

}  // namespace game

template <>
struct engine::EnumNames<game::GameManager::GameState> {
    static inline const std::vector<std::string_view> names{"MainMenu", "GamePlay", "GameOver", "LevelComplete"};
};
