// Saves in trouble during a real run: what the game says and how it ends.
#include "helpers/acre_run.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// A file-size limit (as `prlimit --fsize` sets) past which the save's log cannot grow: saves
// fail from the middle of play on, and the signal such a write raises would end the game.
TEST(SaveTrouble, SavesThatFailToTheEndAreSaidAtPauseAndQuitAndFailTheRun) {
    acre_test::TempFolder dir;
    const fs::path save = dir / "save";
    ASSERT_EQ(acre_test::runAcre(dir, "--headless --frames 2 --save-dir " + quoted(save)).exitCode, 0);
    std::ofstream(dir / "pause.txt") << "280 pause\n281 resume\n";
    // The log's index alone takes 32 KB; the log holds 38 saves of a world.
    constexpr rlim_t kLimit = 40000;
    const std::string args =
        "--headless --autoplay --seconds 300 --input " + quoted(dir / "pause.txt") + " --save-dir " + quoted(save);
    const std::string command = acre_test::acreCommand(dir, args);
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit limit{kLimit, kLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const int status = acre_test::waitFor(pid, 120s);
    const std::string err = acre_test::slurp(dir / "err");
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << err;
    EXPECT_EQ(WEXITSTATUS(status), 1) << err;
    std::size_t at = 0;
    for (const char* said : {"save failed (", "changes kept for the next save", "save failed again at pause (",
                             "not kept yet: ", "save failed at quit (", "not kept: "}) {
        at = err.find(said, at);
        ASSERT_NE(at, std::string::npos) << said << " in\n" << err;
    }
}

// A FIFO in the save's place would keep the launch waiting for a writer, deaf to SIGTERM.
TEST(SaveTrouble, AFifoInTheSavesPlaceIsMovedAsideAndTheGamePlays) {
    acre_test::TempFolder dir;
    const fs::path save = dir / "save";
    fs::create_directories(save);
    ASSERT_EQ(mkfifo((save / "acre-save.sqlite").c_str(), 0644), 0);
    const pid_t pid = acre_test::startAcre(dir, "--headless --frames 3 --save-dir " + quoted(save));
    const int status = acre_test::waitFor(pid, 60s);
    const std::string err = acre_test::slurp(dir / "err");
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << err;
    EXPECT_NE(err.find("is unusable (it is not a file); moved it to " + (save / "acre-save.sqlite.damaged-1").string()),
              std::string::npos)
        << err;
    EXPECT_TRUE(fs::is_fifo(save / "acre-save.sqlite.damaged-1"));
    EXPECT_TRUE(fs::is_regular_file(save / "acre-save.sqlite"));
}

}  // namespace
