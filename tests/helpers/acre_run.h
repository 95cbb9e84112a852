#pragma once

// Runs the real executable headless and reads back what it left: exit code, output and state.
#include "helpers/temp_folder.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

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

// The wait status, or -1 after `limit` (the child is then killed).
inline int waitFor(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// Waits until a started run has saved into its log: from then on it is in its frame loop.
inline bool waitForSave(const std::filesystem::path& log) {
    const auto saved = [&] {
        std::error_code ec;
        const auto size = std::filesystem::file_size(log, ec);
        return !ec && size > 0;
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end && !saved())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return saved();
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

// Starts the real executable headless with `args` and its output going to `out` (the errors are
// dropped), without waiting for it: for tests that kill it. The process id, or -1.
inline pid_t spawnAcre(const std::vector<std::string>& args, const std::filesystem::path& out) {
    const std::string exe = std::string(ACRE_BINARY_DIR) + "/acre";
    std::vector<std::string> all = {exe};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The active object at `path` in a state dump, or null.
inline const nlohmann::json* dumpedObject(const nlohmann::json& state, const std::string& path) {
    for (const auto& o : state["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

}  // namespace acre_test
