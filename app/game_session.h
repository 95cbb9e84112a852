#pragma once

#include "app/options.h"
#include "app/stop_signals.h"
#include "engine/core/runtime.h"
#include "engine/input/input_script.h"

#include <chrono>
#include <filesystem>
#include <optional>

namespace engine {
class Window;
}

namespace app {

// One run of the game: sets up the runtime and its services, plays frames until done, saves.
// run() returns the exit code: 0; 1 when the content folder or the save is unusable, saves
// failed to the end, a screenshot or the state could not be written, or a window has no
// display; 2 for a bad input script or an output file in the save's place; 128 + the signal
// number after SIGINT or SIGTERM, which end the run cleanly at the end of a frame (or the
// reading of its input script); 3 when the built-in player failed.
class GameSession {
public:
    explicit GameSession(Options options);
    ~GameSession();
    // Everything up to the first frame: the input makers and the first scene. An exit code when
    // the run cannot start (a bad input script, no display, no window, no recording file).
    std::optional<int> start();
    // start(), then frames until done; the exit code.
    int run();
    // run() in parts, for a platform that calls the frames itself (a browser's animation frames):
    // begin() is start() and what a run sets before its first frame; step() plays one frame and is
    // false once the run is over (it plays none then); end() saves, writes what was asked and
    // returns the exit code.
    std::optional<int> begin();
    bool step();
    int end();

    engine::Runtime& runtime() { return runtime_; }
    bool headless() const { return options_.headless; }

private:
    bool checkInputs();
    bool finished() const;
    std::string firstScene() const;
    bool writeStateDump() const;
    void openWindow();
    bool scriptCanResume() const;
    bool startRecording();
    bool fixedStep() const;  // a window's frames step at the fixed frame time
    void waitForNextFrame() const;

    StopSignals stopSignals_;  // first: a stop asked for while the session starts is kept too
    Options options_;
    engine::Runtime runtime_;
    std::filesystem::path saveDir_;
    std::filesystem::path contentDir_;
    std::optional<engine::InputScript> inputScript_;
    int startFailure_ = 0;  // the exit code when the command line named something unusable
    bool windowFailed_ = false;
    engine::Window* window_ = nullptr;  // set by begin()
    std::chrono::steady_clock::time_point lastFrame_;
};

}  // namespace app
