/*
 * Checks two ends of a run: a faulty input script is refused before anything is simulated, and the
 * state dump names the current animation states. The first test goes through the real executable,
 * the second builds a small scene in memory and calls stateDump directly.
 */
#include "app/state_dump.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_data_reader.h"
#include "helpers/acre_run.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(InputOption, BadScriptLineStopsTheRunWithItsLineNumber) {
    acre_test::TempFolder dir;
    const fs::path script = dir / "walk.txt";
    std::ofstream(script) << "0 joystick 1 0\n# turn\n\n2 joystick 0 2\n";
    const auto r = acre_test::runAcre(dir, "--headless --frames 2 --save-dir '" + (dir / "save").string() +
                                               "' --input '" + script.string() + "' --dump-state '" +
                                               (dir / "dump.json").string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "acre: " + script.string() + ":4: the joystick values must be within -1..1\n");
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_FALSE(fs::exists(dir / "dump.json")) << "nothing ran";
}

TEST(StateDump, ListsEachActiveAnimatorsStatePerLayer) {
    const auto data = engine::readAnimatorData(
        R"({"layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "length": 1}, {"name": "Run", "length": 1}]},
                       {"states": [{"name": "Rest", "length": 1}]}]})",
        "T", "T.json");
    // The animators below use this data, so a failed read must end the test here.
    ASSERT_TRUE(data.data) << data.error;
    acre_test::TestWorld world;
    world.load([&](engine::Scene& s) {
        auto& root = s.createObject("Creatures");
        auto& a = s.createObject("Wolf", &root).addComponent<engine::Animator>();
        a.setData(data.data);
        a.play("Run");
        auto& hidden = s.createObject("Hidden");
        hidden.addComponent<engine::Animator>().setData(data.data);
        hidden.setActive(false);
    });
    world.frame();
    const auto dump = app::stateDump(world.runtime);
    // The whole array is compared, so an entry for the inactive object would fail it. Playing Run
    // changes the first layer alone; the second names no default state and reports Rest, its only
    // one.
    EXPECT_EQ(dump["animators"], nlohmann::json::parse(R"([{"path": "Creatures/Wolf", "layers": ["Run", "Rest"]}])"));
}

}  // namespace
