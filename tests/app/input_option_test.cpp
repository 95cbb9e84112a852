#include "app/state_dump.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_data_reader.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

RunResult runAcre(const std::string& args) {
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(ACRE_BINARY_DIR) +
                                "/acre " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(InputOption, BadScriptLineStopsTheRunWithItsLineNumber) {
    const fs::path dir = fs::temp_directory_path() / ("acre-input-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "walk.txt";
    std::ofstream(script) << "0 joystick 1 0\n# turn\n\n2 joystick 0 2\n";
    const auto r = runAcre("--headless --frames 2 --save-dir " + (dir / "save").string() + " --input " +
                           script.string() + " --dump-state " + (dir / "dump.json").string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.output, "acre: " + script.string() + ":4: the joystick values must be within -1..1\n");
    EXPECT_FALSE(fs::exists(dir / "dump.json")) << "nothing ran";
    fs::remove_all(dir);
}

TEST(StateDump, ListsEachActiveAnimatorsStatePerLayer) {
    const auto data = engine::readAnimatorData(
        R"({"layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "length": 1}, {"name": "Run", "length": 1}]},
                       {"states": [{"name": "Rest", "length": 1}]}]})",
        "T", "T.json");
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
    EXPECT_EQ(dump["animators"], nlohmann::json::parse(R"([{"path": "Creatures/Wolf", "layers": ["Run", "Rest"]}])"));
}

}  // namespace
