// The level frame played whole: `--scene GamePlay` from a fresh save, then its buttons pressed by
// an input script, as a player's taps would.
#include "helpers/acre_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using acre_test::dumpedObject;

// Runs the GamePlay scene in a separate process and reads the result back from its state dump. The
// save lives directly in the test's own temporary folder, so a second play within one test would
// continue from the first one's save.
struct LevelFrame : ::testing::Test {
    acre_test::TempFolder dir;

    nlohmann::json play(double seconds, const std::string& input = "") {
        std::string args = "--headless --scene GamePlay --seconds " + std::to_string(seconds) + " --save-dir '" +
                           dir.path().string() + "' --dump-state '" + (dir / "state.json").string() + "'";
        if (!input.empty()) {
            std::ofstream(dir / "input.txt") << input;
            args += " --input '" + (dir / "input.txt").string() + "'";
        }
        const auto r = acre_test::runAcre(dir, args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Without its first letter the word matches both "Error" and "error", so a logged error
        // fails the test even when the exit code is 0.
        EXPECT_EQ(r.err.find("rror"), std::string::npos) << r.err;
        return nlohmann::json::parse(acre_test::slurp(dir / "state.json"));
    }
    // The levels built under "Level Parent", by name.
    static std::vector<std::string> builtLevels(const nlohmann::json& state) {
        std::vector<std::string> out;
        for (const auto& o : state["objects"]) {
            const std::string path = o["path"];
            // 13 is the length of "Level Parent/", so a further slash from there on means a deeper
            // object: "Level Parent/0" is kept, "Level Parent/0/Island" is not.
            if (path.rfind("Level Parent/", 0) == 0 && path.find('/', 13) == std::string::npos) out.push_back(o["name"]);
        }
        return out;
    }
};

TEST_F(LevelFrame, AFreshSaveBuildsOneLevelAndStoresTheFirstRunValuesAndTheOrder) {
    const auto state = play(1.0);
    EXPECT_EQ(state["scene"], "GamePlay");
    // The whole store is compared, so one extra or missing key fails as well; the order is stored
    // as JSON text in a string, not as a nested object.
    EXPECT_EQ(state["store"], (nlohmann::json{{"Coins", 0}, {"GameVersion1", 1}, {"Level", 1},
                                               {"LevelsRandomizationOrder", R"({"order":[0,1,2]})"}}));
    EXPECT_EQ(builtLevels(state), std::vector<std::string>{"0"});
    EXPECT_TRUE(dumpedObject(state, "Level Parent/0/Island"));
    EXPECT_FALSE(dumpedObject(state, "Levels/0")) << "the templates stay hidden";
    EXPECT_TRUE(dumpedObject(state, "Canvas/MainMenu/PlayButton"));
}

TEST_F(LevelFrame, FinishingAndPressingNextAdvancesTheLevelAndBuildsTheNextOne) {
    // The presses follow the order of a played level: start, finish, then the button on the
    // completion card. The run goes on for 0.9 seconds after the last press so that the next level
    // is built before the dump.
    const auto state = play(3.5,
                            "0.5 press Canvas/MainMenu/PlayButton\n"
                            "1.0 press Canvas/GamePlay/FinishButton\n"
                            "2.6 press Canvas/LevelComplete/Card/NextButton\n");
    EXPECT_EQ(state["scene"], "GamePlay");
    const auto& store = state["store"];
    EXPECT_EQ(store["Level"], 2);
    EXPECT_EQ(store["LevelsIndex"], 2);
    EXPECT_EQ(store["Coins"], 25);
    EXPECT_EQ(store["LevelAttemptRate"], 1);
    EXPECT_EQ(store["LevelsRandomizationOrder"], R"({"order":[0,1,2]})");
    // Level numbers start at 1 but the order's entries at 0: level 2 takes the second entry of
    // [0,1,2], which is 1. Comparing the whole list also proves that level "0" is no longer under
    // the parent.
    EXPECT_EQ(builtLevels(state), std::vector<std::string>{"1"});
    EXPECT_TRUE(dumpedObject(state, "Canvas/MainMenu")) << "the next level opens on its start screen";
}

}  // namespace
