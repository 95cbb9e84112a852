#pragma once

// Runs the real executable headless and reads back what it left: exit code, output and state.
#include "helpers/temp_folder.h"

#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace acre_test {

struct AcreOutcome {
    int exitCode = -1;
    std::string out, err;
};

inline std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string acreCommand(const TempFolder& dir, const std::string& args) {
    return "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy exec '" + std::string(ACRE_BINARY_DIR) + "/acre' " + args +
           " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
}

// Starts the executable without waiting for it; the process id is the game's own (the shell
// execs it), so signals sent to it reach the game.
inline pid_t startAcre(const TempFolder& dir, const std::string& args) {
    const std::string command = acreCommand(dir, args);
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

inline AcreOutcome runAcre(const TempFolder& dir, const std::string& args) {
    const std::string command = acreCommand(dir, args);
    AcreOutcome r;
    const int status = std::system(command.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(dir / "out");
    r.err = slurp(dir / "err");
    return r;
}

// The active object at `path` in a state dump, or null.
inline const nlohmann::json* dumpedObject(const nlohmann::json& state, const std::string& path) {
    for (const auto& o : state["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

}  // namespace acre_test
