#pragma once

#include "engine/core/log.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace store_test {

// A fresh folder under /tmp, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = "/tmp/acre-store-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Collects every log message while alive.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::log::setSink(
            [this](engine::log::Level level, std::string_view text) { messages.emplace_back(level, std::string(text)); });
    }
    ~LogCapture() { engine::log::setSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& [level, text] : messages)
            if (level == engine::log::Level::Error) out.push_back(text);
        return out;
    }

    std::vector<std::pair<engine::log::Level, std::string>> messages;

private:
    engine::log::Sink previous_;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::uintmax_t sizeOrZero(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

// Runs body in a forked child that leaves with body's result and no clean-up; returns the wait status.
template <class Body>
int runChild(Body&& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

}  // namespace store_test
