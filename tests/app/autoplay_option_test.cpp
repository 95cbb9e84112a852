#include "helpers/acre_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The built-in player gathers in the first world and tells how it goes every minute. It plays
// only through the joystick: its recorded input, replayed without it, leaves the same state.
TEST(AutoplayOption, GathersInTheFirstWorldAndPlaysOnlyThroughTheJoystick) {
    acre_test::TempFolder dir;
    const auto played = acre_test::runAcre(
        dir, "--headless --autoplay --seed 3 --scene Tutorial --seconds 130 --save-dir " + quoted(dir / "a") +
                 " --record " + quoted(dir / "rec.txt") + " --dump-state " + quoted(dir / "a.json"));
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("autoplay 1:00 Tutorial | Wood "), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("autoplay 2:00 Tutorial | "), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("| health 100% | "), std::string::npos) << played.out;
    const auto state = nlohmann::json::parse(acre_test::slurp(dir / "a.json"));
    EXPECT_GE(state["store"]["1Wood"].get<int>(), 10);
    EXPECT_GE(state["store"]["1Stone"].get<int>(), 10);

    const auto replayed = acre_test::runAcre(dir, "--headless --seed 3 --scene Tutorial --frames 7800 --save-dir " +
                                                      quoted(dir / "b") + " --input " + quoted(dir / "rec.txt") +
                                                      " --dump-state " + quoted(dir / "b.json"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(acre_test::slurp(dir / "a.json"), acre_test::slurp(dir / "b.json"));
}

TEST(AutoplayOption, GivesUpSayingWhatItWasDoingAndWhere) {
    acre_test::TempFolder dir;
    const auto r = acre_test::runAcre(dir, "--headless --autoplay --scene Showcase --save-dir " + quoted(dir / "s"));
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find(": no progress for 3:00 in Showcase: waiting for a world to play in (scene Showcase)"),
              std::string::npos)
        << r.err;
}

}  // namespace
