#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    double frameTime = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::string saveDir;    // empty: the per-user data folder
    std::string dumpState;  // file to write the final state to
    std::string scene;      // empty: the game's first scene
};

// Parses the command line. Returns an exit code when the program should stop at once
// (0 after --help, 2 after a bad argument, with one line on stderr), nothing otherwise.
std::optional<int> parseOptions(int argc, char** argv, Options& options);

}  // namespace app
