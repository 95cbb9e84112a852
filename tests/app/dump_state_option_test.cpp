#include "helpers/acre_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The level frame in the dump: its state by name and its labels. (The first hunt's scenario
// reads the worlds' fields.)
TEST(DumpStateOption, GivesTheLevelFramesStateAndTheTextOfItsLabels) {
    acre_test::TempFolder dir;
    const auto state = dir / "state.json";
    const auto r = acre_test::runAcre(dir, "--headless --scene GamePlay --seconds 1 --save-dir '" +
                                               (dir / "save").string() + "' --dump-state '" + state.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto frame = nlohmann::json::parse(acre_test::slurp(state));
    EXPECT_EQ(frame["gameState"], "MainMenu");
    bool number = false;
    for (const auto& l : frame["labels"]) number |= l["path"] == "Canvas/LevelPanel/Text" && l["text"] == "Level 1";
    EXPECT_TRUE(number) << frame["labels"];
    EXPECT_TRUE(frame["creatures"].empty());
    EXPECT_TRUE(frame["helpers"].empty());
}

}  // namespace
