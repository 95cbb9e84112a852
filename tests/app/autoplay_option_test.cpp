#include "engine/store/key_value_store.h"
#include "helpers/acre_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(AutoplayOption, FromAFreshSaveFinishesTheFirstWorldAndEntersTheSecond) {
    acre_test::TempFolder dir;
    // Without a time limit it plays until it is through every world, or gives up.
    const auto r = acre_test::runAcre(dir, "--headless --autoplay --save-dir " + quoted(dir / "save") +
                                               " --dump-state " + quoted(dir / "state.json"));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto tutorial = r.out.find(" Tutorial done in ");
    ASSERT_NE(tutorial, std::string::npos) << r.out;
    // The world's summary tells how hungry and how often dead it was.
    const std::string summary = r.out.substr(tutorial, r.out.find('\n', tutorial) - tutorial);
    EXPECT_NE(summary.find(" at <= 10% health | "), std::string::npos) << summary;
    EXPECT_NE(summary.find(" death"), std::string::npos) << summary;
    EXPECT_NE(r.out.find(" playing Orchard (world 2)", tutorial), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" every world done"), std::string::npos) << r.out;
    // It freed the helpers of every world on the way.
    const auto store = nlohmann::json::parse(acre_test::slurp(dir / "state.json"))["store"];
    for (const char* freed : {"1HelperAI1", "2HelperAI1", "3HelperAI1"}) EXPECT_EQ(store.value(freed, 0), 1) << freed;
}

// Every minute a line of how it goes; and it plays only through the joystick: its recorded
// input, replayed without it, leaves the same state.
TEST(AutoplayOption, ReportsEveryMinuteAndPlaysOnlyThroughTheJoystick) {
    acre_test::TempFolder dir;
    const auto played = acre_test::runAcre(
        dir, "--headless --autoplay --seed 3 --scene Tutorial --seconds 100 --save-dir " + quoted(dir / "a") +
                 " --record " + quoted(dir / "rec.txt") + " --dump-state " + quoted(dir / "a.json"));
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const auto minute = played.out.find("autoplay 1:00 ");
    ASSERT_NE(minute, std::string::npos) << played.out;
    const std::string line = played.out.substr(minute, played.out.find('\n', minute) - minute);
    for (const char* part : {" | Wood ", ", Stone ", " | plots ", " | Axe ", " | health "})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;

    const std::string recording = acre_test::slurp(dir / "rec.txt");
    const auto end = recording.find("# end: ");
    ASSERT_NE(end, std::string::npos);
    const std::string frames = recording.substr(end + 7, recording.find(' ', end + 7) - end - 7);
    const auto replayed = acre_test::runAcre(dir, "--headless --seed 3 --scene Tutorial --frames " + frames +
                                                      " --save-dir " + quoted(dir / "b") + " --input " +
                                                      quoted(dir / "rec.txt") + " --dump-state " + quoted(dir / "b.json"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_TRUE(acre_test::slurp(dir / "a.json") == acre_test::slurp(dir / "b.json")) << "the dumps differ";
}

// An input script beside it makes the rest of the frame's input: a pause takes the game's time
// away while the player plays on; a joystick line would be overridden, so it is refused.
TEST(AutoplayOption, AnInputScriptBesideItPausesAndResumesButMayNotSteer) {
    acre_test::TempFolder dir;
    std::ofstream(dir / "pause.txt") << "# away for a second\n20 pause\n21 resume\n";
    const auto r = acre_test::runAcre(dir, "--headless --autoplay --scene Tutorial --seconds 30 --input " +
                                               quoted(dir / "pause.txt") + " --save-dir " + quoted(dir / "a") +
                                               " --dump-state " + quoted(dir / "a.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NEAR(nlohmann::json::parse(acre_test::slurp(dir / "a.json"))["time"].get<double>(), 29.0, 1e-6);

    std::ofstream(dir / "steer.txt") << "10 pause\n11 resume\n12 joystick 1 1\n";
    const auto refused = acre_test::runAcre(dir, "--headless --autoplay --seconds 30 --input " +
                                                     quoted(dir / "steer.txt") + " --save-dir " + quoted(dir / "b"));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, "acre: " + (dir / "steer.txt").string() + ":3: a joystick line, but --autoplay steers (see --help)\n");
    EXPECT_FALSE(fs::exists(dir / "b")) << "refused before the save is made";
}

// Counts and amounts owed at the ends of int, from an edited or damaged save: the player weighs
// them without overflowing (which the sanitizer build stops at) and plays on.
TEST(AutoplayOption, PlaysOnWithStoredCountsAtTheEndsOfInt) {
    acre_test::TempFolder dir;
    {
        engine::KeyValueStore store(dir / "save" / "acre-save.sqlite");
        constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
        for (const auto& [key, value] : {std::pair{"1Wood", kMin}, {"1Stone", kMax}, {"1Metal", kMin}, {"1Apple", kMax},
                                         {"2WoodOwed", kMax}, {"3StoneOwed", kMin}, {"3WoodOwed", kMax}})
            store.setInt(key, value);
        store.save();
    }
    const auto r = acre_test::runAcre(dir, "--headless --autoplay --scene Tutorial --seconds 65 --save-dir " +
                                               quoted(dir / "save"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("autoplay 1:00 Tutorial | Wood "), std::string::npos) << r.out;
}

// A window steps at the frames the display gives, so the player meets other situations than at
// 1/60 s. These once ended in a stall: cooked food lying against the station's wall, where the
// square round its turned pick-up box was reached but the box itself never touched.
struct FrameCase {
    const char* name;
    const char* frameTime;
    int seed;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class AutoplayFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(AutoplayFrames, PlaysThroughEveryWorld) {
    const FrameCase& c = GetParam();
    acre_test::TempFolder dir;
    const auto r = acre_test::runAcre(dir, std::string("--headless --autoplay --frame-time ") + c.frameTime + " --seed " +
                                               std::to_string(c.seed) + " --save-dir " + quoted(dir / "save"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(" every world done"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(AutoplayOption, AutoplayFrames,
                         testing::Values(FrameCase{"ThirtyPerSecond", "0.0333333", 6},
                                         FrameCase{"EightyPerSecond", "0.0125", 6},
                                         FrameCase{"SixtySixPerSecond", "0.015", 8}),
                         [](const testing::TestParamInfo<FrameCase>& i) { return std::string(i.param.name); });

TEST(AutoplayOption, GivesUpSayingWhatItWasDoingAndWhere) {
    acre_test::TempFolder dir;
    const auto r = acre_test::runAcre(dir, "--headless --autoplay --scene Showcase --save-dir " + quoted(dir / "s"));
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find(": no progress for 3:00 in Showcase: waiting for a world to play in (scene Showcase)"),
              std::string::npos)
        << r.err;
}

}  // namespace
