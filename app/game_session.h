#pragma once

#include "app/options.h"
#include "engine/core/runtime.h"

#include <filesystem>
#include <optional>

namespace app {

// One run of the game: sets up the runtime and its services, plays frames until done, saves.
class GameSession {
public:
    explicit GameSession(Options options);
    ~GameSession();
    // Everything up to the first frame: the input makers and the first scene. An exit code when
    // the run cannot start (a bad input script, no window, no recording file).
    std::optional<int> start();
    // start(), then frames until done; the exit code.
    int run();

    engine::Runtime& runtime() { return runtime_; }

private:
    bool finished() const;
    std::string firstScene() const;
    void writeStateDump() const;
    void openWindow();
    bool scriptCanResume() const;
    bool startRecording();

    Options options_;
    engine::Runtime runtime_;
    std::filesystem::path saveDir_;
    bool windowFailed_ = false;
};

}  // namespace app
