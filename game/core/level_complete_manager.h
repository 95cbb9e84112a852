#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

// The delayed level-complete step of the level frame.
class LevelCompleteManager : public engine::Component {
public:
    using LevelCompleteFunc = engine::Event<void()>;

    LevelCompleteFunc levelCompleteFuncEvent;
    engine::RoutineHandle LevelCompleteCor;

    // After `time` seconds, while the level is being played: the state becomes LevelComplete,
    // the attempt count goes back to 1, the win sound plays and the coins fly. Restarts a
    // pending one.
    void LevelComplete(float time);

    // Button binding "LevelComplete", with the delay in whole seconds.
    bool onMessage(std::string_view message, int value) override;

private:
    engine::Routine DelayLevelComplete(float time);
};

}  // namespace game
