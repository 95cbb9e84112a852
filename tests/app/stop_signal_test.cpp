// SIGINT and SIGTERM end a run at the end of a frame, with the store saved and closed.
#include "helpers/acre_run.h"
#include "helpers/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The wait status, or -1 after `limit` (the child is then killed).
int waitFor(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(20ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// A windowed run stops by the same check; the offscreen driver the tests use opens no window.
TEST(StopSignal, EndsARunCleanlyWithOrWithoutItsOffscreenWindow) {
    struct Case {
        const char* args;
        int signal;
    };
    // A screenshot far ahead keeps a headless run going; so did the missing stop.
    const Case cases[] = {
        {"--headless --screenshot shot.png@100000", SIGTERM},
        {"--headless --screenshot shot.png@100000", SIGINT},
        {"--headless --seconds 100000", SIGTERM},
        {"--headless --seconds 100000", SIGINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.args) + " / signal " + std::to_string(c.signal));
        acre_test::TempFolder dir;
        const fs::path save = dir / "save";
        const pid_t pid = acre_test::startAcre(dir, std::string(c.args) + " --save-dir '" + save.string() + "'");
        // The first frame saves the world's first run; from then on the run is in its loop.
        const fs::path log = save / "acre-save.sqlite-wal";
        const auto saved = [&] {
            std::error_code ec;
            const auto size = fs::file_size(log, ec);
            return !ec && size > 0;
        };
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < end && !saved()) std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(saved()) << "the run never saved";
        kill(pid, c.signal);
        const int status = waitFor(pid, 30s);
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
        // A closed store leaves its log folded in and removed; a killed one leaves it behind.
        EXPECT_FALSE(fs::exists(log));
        EXPECT_TRUE(fs::exists(save / "acre-save.sqlite"));
    }
}

}  // namespace
