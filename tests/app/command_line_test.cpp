// Runs the real executable and looks at its exit code, its two output streams and its files.
#include "helpers/acre_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using acre_test::AcreOutcome;
using acre_test::runAcre;
using acre_test::slurp;

// Help counts as a successful result, so its text belongs on stdout and stderr must stay empty.
TEST(CommandLine, HelpDescribesTheOptionsAndSucceeds) {
    acre_test::TempFolder dir;
    const AcreOutcome r = runAcre(dir, "--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--headless", "--seconds", "--frames", "--seed", "--save-dir", "--dump-state"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    EXPECT_TRUE(r.err.empty());
}

TEST(CommandLine, ABadArgumentPrintsOneLineOnStderrAndExitsWithTwo) {
    acre_test::TempFolder dir;
    // The cases cover text that is no number, an unknown option, values out of range, infinity and
    // NaN, two options that exclude each other, and a missing value. 4294967360 is 2^32 + 64, so
    // cutting it to 32 bits would leave a plausible 64.
    for (const char* args : {"--frames abc", "--bogus", "--seconds -1", "--seconds inf", "--seconds nan",
                             "--frames 3 --seconds 1", "--frame-time 0", "--frame-time nan", "--frame-time inf",
                             "--seed", "--screenshot x.png@inf", "--screenshot x.png@nan", "--screenshot x.png@-1",
                             // Each once read as another number: the largest seed, a 64-pixel width.
                             "--seed -1", "--seed 99999999999999999999", "--screen-size 4294967360x64"}) {
        // Names the arguments in a failure message, since the checks below are the same for each
        // case.
        SCOPED_TRACE(args);
        const AcreOutcome r = runAcre(dir, args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_LT(r.err.size(), 200u) << "a line a person can read";
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(CommandLine, AHeadlessRunDumpsItsStateAfterTheGivenSimulatedTime) {
    acre_test::TempFolder dir;
    const std::string state = (dir / "state.json").string();
    const AcreOutcome r =
        runAcre(dir, "--headless --seconds 2 --save-dir '" + dir.path().string() + "' --dump-state '" + state + "'");
    // Stops the test here on failure: without a dump the parse below would fail too and hide the
    // program's own message.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dump = nlohmann::json::parse(slurp(state));
    EXPECT_TRUE(dump.at("scene").is_string());
    EXPECT_FALSE(dump.at("scene").get<std::string>().empty());
    // The comparison is exact, so a clock that drifts by adding up rounded steps of 1/60 s would
    // fail here, while a tolerance would let it pass.
    EXPECT_EQ(dump.at("time").get<double>(), 2.0) << "120 frames of 1/60 s read exactly 2 s";
    EXPECT_EQ(dump.at("frames").get<int>(), 120);
    EXPECT_TRUE(dump.at("store").is_object());
}

}  // namespace

namespace {

TEST(CommandLine, PlayWithoutADisplaySaysSoInOneLineThatNamesHeadless) {
    acre_test::TempFolder dir;
    // The offscreen driver stands for a machine with no screen.
    const AcreOutcome r = runAcre(dir, "--seconds 1 --save-dir '" + (dir / "save").string() + "'");
    // Code 1 sets a run that could not start apart from a bad argument, which exits with 2.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    // The test does not create this subfolder itself, so finding it would mean the program made it
    // before giving up.
    EXPECT_FALSE(std::filesystem::exists(dir / "save")) << "a run that never played made a save";
}

}  // namespace
