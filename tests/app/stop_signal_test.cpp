// SIGINT and SIGTERM end a run at the end of a frame, with the store saved and closed.
#include "helpers/acre_run.h"
#include "helpers/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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
        const fs::path log = save / "acre-save.sqlite-wal";
        ASSERT_TRUE(acre_test::waitForSave(log)) << "the run never saved";
        kill(pid, c.signal);
        const int status = acre_test::waitFor(pid, 30s);
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
        // A closed store leaves its log folded in and removed; a killed one leaves it behind.
        EXPECT_FALSE(fs::exists(log));
        EXPECT_TRUE(fs::exists(save / "acre-save.sqlite"));
    }
}

// A script read from a pipe keeps the launch waiting for it; a stop then is a stop, not a bad
// script, and the save is never opened.
TEST(StopSignal, EndsALaunchStillReadingItsInputScript) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        acre_test::TempFolder dir;
        const fs::path script = dir / "script.txt";
        ASSERT_EQ(mkfifo(script.c_str(), 0644), 0);
        const pid_t pid = acre_test::startAcre(dir, "--headless --frames 3 --input '" + script.string() +
                                                        "' --save-dir '" + (dir / "save").string() + "'");
        std::this_thread::sleep_for(500ms);  // the game waits for a writer of the pipe
        kill(pid, signal);
        const int status = acre_test::waitFor(pid, 30s);
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << acre_test::slurp(dir / "err");
        EXPECT_FALSE(fs::exists(dir / "save"));
    }
}

}  // namespace
