#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

// The delayed game-over step of the level frame.
class GameOverManager : public engine::Component {
public:
    using GameOverFunc = engine::Event<void()>;

    GameOverFunc gameOverFuncEvent;
    engine::RoutineHandle GameOverCor;

    // After `time` seconds, unless the level is already over, and one second more: the state
    // becomes GameOver, the attempt count rises and the fail sound plays. Restarts a pending one.
    void GameOver(float time);

    // Button binding "GameOver", with the delay in whole seconds.
    bool onMessage(std::string_view message, int value) override;

private:
    engine::Routine DelayGameOver(float time);
};

}  // namespace game
