#pragma once

#include "app/options.h"
#include "engine/core/runtime.h"

#include <filesystem>

namespace app {

// One run of the game: sets up the runtime and its services, plays frames until done, saves.
class GameSession {
public:
    explicit GameSession(Options options);
    ~GameSession();
    int run();

    engine::Runtime& runtime() { return runtime_; }

private:
    bool finished() const;
    std::string firstScene() const;
    void writeStateDump() const;
    void openWindow();
    bool startRecording();

    Options options_;
    engine::Runtime runtime_;
    std::filesystem::path saveDir_;
    bool windowFailed_ = false;
};

}  // namespace app
