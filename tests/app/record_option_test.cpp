/*
 * Drives the game as a child process with a scripted input session and checks what --record
 * writes. The first test feeds the recording of one run into a second run and compares the two
 * state dumps, so the recording file is the only thing passed between them. The second test covers
 * a recording path that cannot be opened. Results are read from exit codes, error text and the
 * files left in a temporary folder.
 */
#include "helpers/acre_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// A session played from a script (walking, a pause, a resize) and recorded; the
// recording replayed from the same starting save leaves the same state to the byte.
TEST(RecordOption, RecordedSessionReplaysToTheSameStateDump) {
    acre_test::TempFolder dir;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // script before the game is started on it.
    std::ofstream(dir / "walk.txt") << "0.5 joystick 0.6 0.8\n2 joystick -1 1\n3 pause\n3.2 resume\n"
                                       "3.5 joystick 0.3 -0.9\n4 screen 600 1000\n5 joystick 0 0\n5.5 joystick 1 0\n";
    // Seed, scene and frame count are shared by both runs; the save folders a and b are separate,
    // so the replay does not start from progress the first run stored.
    const std::string common = "--headless --seed 7 --scene Tutorial --frames 420 ";
    const auto played = acre_test::runAcre(
        dir, common + "--save-dir " + quoted(dir / "a") + " --input " + quoted(dir / "walk.txt") + " --record " +
                 quoted(dir / "rec.txt") + " --dump-state " + quoted(dir / "a.json"));
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::string recording = acre_test::slurp(dir / "rec.txt");
    EXPECT_NE(recording.find(" pause\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find(" screen 600 1000\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("# end: 420 frames"), std::string::npos) << recording;

    const auto replayed = acre_test::runAcre(dir, common + "--save-dir " + quoted(dir / "b") + " --input " +
                                                      quoted(dir / "rec.txt") + " --dump-state " + quoted(dir / "b.json"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    const std::string a = acre_test::slurp(dir / "a.json"), b = acre_test::slurp(dir / "b.json");
    const auto state = nlohmann::json::parse(a);
    const auto* player = acre_test::dumpedObject(state, "Player");
    ASSERT_NE(player, nullptr);
    // Two dumps of a player who stood still would also match, so this first requires |x| + |z|
    // above 2.
    EXPECT_GT(std::abs((*player)["position"][0].get<double>()) + std::abs((*player)["position"][2].get<double>()), 2.0)
        << "the player walked";
    // Comparing inside EXPECT_TRUE keeps a failure from printing both whole dumps.
    EXPECT_TRUE(a == b) << "the dumps differ";
}

TEST(RecordOption, UnwritableRecordingStopsTheRun) {
    acre_test::TempFolder dir;
    const auto r = acre_test::runAcre(dir, "--headless --frames 2 --save-dir " + quoted(dir / "s") + " --record " +
                                               quoted(dir / "no" / "such" / "rec.txt"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot be written"), std::string::npos) << r.err;
}

}  // namespace
