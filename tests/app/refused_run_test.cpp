// Runs that must not start, or must not report success, and what they leave behind.
#include "engine/store/key_value_store.h"
#include "helpers/acre_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Directory order is unspecified, so the names go into a sorted set that can be compared whole.
// Both an added file and a lost one then show as a difference.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// Whatever the command line names is checked first: the save (here a damaged one, which a
// started run would move aside) is left exactly as it was.
TEST(RefusedRun, WhatTheCommandLineNamesIsCheckedBeforeTheSaveIsTouched) {
    acre_test::TempFolder dir;
    const fs::path save = dir / "save";
    fs::create_directories(save);
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the first run starts. The same holds for the files below.
    std::ofstream(save / "acre-save.sqlite") << "damaged";
    std::ofstream(dir / "bad.txt") << "0 joystick 2 0\n";
    std::ofstream(dir / "file.json") << "{}";
    fs::create_directories(dir / "empty");
    fs::create_directories(dir / "folded" / "scenes" / "Tutorial.json");
    std::ofstream(dir / "folded" / "scenes" / "Orchard.json") << R"({"objects": []})";
    // A hard link is a second name for the same file, with nothing in its path that hints at the
    // save. Only a comparison of the files themselves can refuse it. The save must exist before
    // the link is made.
    fs::create_hard_link(save / "acre-save.sqlite", dir / "linked.json");
    const std::string q = "'", d = dir.path().string(), saveFile = save.string() + "/acre-save.sqlite";
    struct Case {
        std::string args;
        int exitCode;
        std::string message;
    };
    // Exit code 2 goes here with a bad input script or output path, 1 with a content folder that
    // cannot be used. The `..` in the --record path checks that a detour to the save's log is
    // still recognised, while the message repeats the path as typed.
    const Case cases[] = {
        {"--input '" + d + "/bad.txt'", 2, d + "/bad.txt:1: the joystick values must be within -1..1"},
        {"--input '" + d + "'", 2, d + ": is a folder, not an input script"},
        {"--content '" + d + "/missing'", 1, "content folder " + d + "/missing does not exist"},
        {"--content '" + d + "/file.json'", 1, "content folder " + d + "/file.json is not a folder"},
        {"--content '" + d + "/empty'", 1, "content folder " + d + "/empty holds no scene (no scenes/*.json)"},
        {"--content '" + d + "/folded'", 1, d + "/folded/scenes/Tutorial.json is not a file"},
        {"--validate --content '" + d + "/empty'", 1, "content folder " + d + "/empty holds no scene (no scenes/*.json)"},
        {"--validate --content '" + d + "/folded'", 1, d + "/folded/scenes/Tutorial.json is not a file"},
        // An output file in the place of the save or of a file kept beside it would destroy it.
        {"--dump-state '" + saveFile + "'", 2,
         "--dump-state " + saveFile + " would overwrite the save (" + saveFile + "); name another file (see --help)"},
        {"--record '" + d + "/save/../save/acre-save.sqlite-wal'", 2,
         "--record " + d + "/save/../save/acre-save.sqlite-wal would overwrite the save (" + saveFile +
             "-wal); name another file (see --help)"},
        {"--screenshot '" + saveFile + ".lock@1'", 2,
         "--screenshot " + saveFile + ".lock would overwrite the save (" + saveFile +
             ".lock); name another file (see --help)"},
        {"--dump-state '" + d + "/linked.json'", 2,
         "--dump-state " + d + "/linked.json would overwrite the save (" + saveFile +
             "); name another file (see --help)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // The cases share one save, so each run has to leave it whole for the next. The trace
        // names the arguments of the case that failed.
        const auto r = acre_test::runAcre(dir, "--headless --frames 2 --save-dir '" + save.string() + "' " + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // The whole of stderr is compared, so a second line, such as a notice about the damaged
        // save, would fail the case too.
        EXPECT_EQ(r.err, "acre: " + c.message + "\n");
        // A log, a lock file or a copy moved aside would appear here as an extra name, even if the
        // save's own bytes stayed the same.
        EXPECT_EQ(namesIn(save), std::set<std::string>{"acre-save.sqlite"});
        EXPECT_EQ(acre_test::slurp(save / "acre-save.sqlite"), "damaged");
    }
}

// Two games on one save would overwrite each other's progress key by key.
TEST(RefusedRun, ASecondGameOnASaveInUseStopsAtOnce) {
    acre_test::TempFolder dir;
    const std::string save = (dir / "save").string();
    const pid_t first = acre_test::startAcre(dir, "--headless --seconds 100000 --save-dir '" + save + "'");
    // The log file shows that the first game has opened the save. Without this wait the second run
    // could get there first and be the one that plays.
    ASSERT_TRUE(acre_test::waitForSave(dir / "save" / "acre-save.sqlite-wal"));
    // The second run gets its own folder, so its captured output does not mix with that of the
    // game still running in the first.
    acre_test::TempFolder other;
    const auto r = acre_test::runAcre(other, "--headless --frames 2 --save-dir '" + save + "'");
    kill(first, SIGTERM);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("acre: the save in " + save + " is in use by another running game\n"), std::string::npos)
        << r.err;
    const int status = acre_test::waitFor(first, std::chrono::seconds(30));
    // The first game must end by its own exit with 128 + 15 = 143, which shows that the second one
    // did not disturb it. A process killed outright by the signal would fail WIFEXITED.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
}

// The parent folders of both output paths do not exist, so neither file can be created. The run
// must turn that into exit code 1 and name the path.
TEST(RefusedRun, AScreenshotOrStateThatCannotBeWrittenFailsTheRun) {
    acre_test::TempFolder dir;
    const std::string save = " --save-dir '" + (dir / "save").string() + "'";
    const std::string nowhere = (dir / "no" / "such" / "folder").string();
    for (const std::string& args : {"--dump-state '" + nowhere + "/state.json'",
                                    "--screenshot '" + nowhere + "/shot.png@0'"}) {
        SCOPED_TRACE(args);
        const auto r = acre_test::runAcre(dir, "--headless --frames 3" + save + " " + args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(nowhere), std::string::npos) << r.err;
    }
}

TEST(RefusedRun, StoredTextThatIsNotUtf8IsDumpedReplaced) {
    acre_test::TempFolder dir;
    fs::create_directories(dir / "save");
    // The bytes ff and fe never occur in UTF-8. The literal is split because the a of "ard" is a
    // hex digit and would otherwise be read as part of the \xfe escape. The temporary store is
    // closed at the end of the statement, before the game opens the same save.
    engine::KeyValueStore(dir / "save" / "acre-save.sqlite").setString("SceneName", "Orch\xff\xfe" "ard");
    const fs::path state = dir / "state.json";
    const auto r = acre_test::runAcre(
        dir, "--headless --frames 2 --save-dir '" + (dir / "save").string() + "' --dump-state '" + state.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dump = nlohmann::json::parse(acre_test::slurp(state));
    // Each bad byte becomes one U+FFFD, which is ef bf bd in UTF-8, so two bad bytes give two of
    // them and the letters around them stay.
    EXPECT_EQ(dump["store"]["SceneName"], "Orch\xef\xbf\xbd\xef\xbf\xbd" "ard");
}

}  // namespace
