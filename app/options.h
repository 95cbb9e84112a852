#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A picture to take: the frame drawn at `time` seconds of simulated time.
struct ScreenshotRequest {
    std::string file;
    double time = 0.0;
};

struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    double frameTime = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::string saveDir;    // empty: the per-user data folder
    std::string dumpState;  // file to write the final state to
    std::string scene;      // empty: the game's first scene
    std::string content;   // empty: the repository's content folder
    bool validate = false;  // check every content file and exit
    bool gles = false;      // draw through OpenGL ES 3.0
    std::string inputScript;  // time-stamped joystick settings and button presses to play
    std::string record;       // file to write the session's input to, as an input script
    bool autoplay = false;    // the built-in player steers
    std::vector<ScreenshotRequest> screenshots;
    int screenWidth = 720;  // pixels of the screen (headless) or the wanted window size
    int screenHeight = 1280;
};

// Parses the command line. Returns an exit code when the program should stop at once
// (0 after --help, 2 after a bad argument, with one line on stderr), nothing otherwise.
std::optional<int> parseOptions(int argc, char** argv, Options& options);

}  // namespace app
