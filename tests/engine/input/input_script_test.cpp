/*
 * Covers the text format of input scripts and the player that carries them out. parse turns text
 * into timed steps or refuses the whole script with one message that names the source and line;
 * load adds the checks on the file itself. The player then takes the steps in time order as the
 * world's clock passes them, acting on Input and on the runtime's pause state. Script times may
 * repeat but must not go back.
 */
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/input_script_player.h"
#include "engine/ui/button.h"
#include "helpers/temp_folder.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = engine::InputScript::Step::Kind;

TEST(InputScript, ReadsStepsSkippingCommentsAndBlankLines) {
    std::string error;
    // One sample mixes tabs, repeated spaces, a Windows line end, a plus sign and a comment after
    // a value. The object name has a space inside, which must be kept while the blanks around it
    // are cut.
    const auto script = engine::InputScript::parse(
        "# warm-up\n"
        "\n"
        "0 joystick 0.5 -1\n"
        "  1.25\tpress  Canvas/Play Button   # trailing comment\n"
        "1.25 joystick +0 0\r\n"
        "2 pause\n"
        "2.5 resume\n"
        "3 screen 1280 720\n",
        "walk.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& s = script->steps();
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].kind, Kind::Joystick);
    EXPECT_EQ(s[0].axes, glm::vec2(0.5f, -1.0f));
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[1].kind, Kind::Press);
    EXPECT_EQ(s[1].name, "Canvas/Play Button");
    EXPECT_DOUBLE_EQ(s[1].time, 1.25);
    EXPECT_EQ(s[2].line, 5);
    EXPECT_EQ(s[2].axes, glm::vec2(0.0f));
    EXPECT_EQ(s[3].kind, Kind::Pause);
    EXPECT_EQ(s[4].kind, Kind::Resume);
    EXPECT_EQ(s[5].kind, Kind::Screen);
    EXPECT_EQ(glm::ivec2(s[5].width, s[5].height), glm::ivec2(1280, 720));
}

TEST(InputScript, RejectsTheFirstBadLineWithItsNumber) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A hex escape in a C++ string takes every hex digit that follows, so in a new case the
    // character after one must not be 0-9 or a-f. Note that nan is refused as not a number, since
    // it would slip through a plain comparison with -1 and 1, and that a comment is cut before
    // press looks for its name.
    const Case cases[] = {
        {"1 joystick 0 0\nabc joystick 0 0\n", "walk.txt:2: \"abc\" is not a time in seconds"},
        {"-1 press Play\n", "walk.txt:1: the time must not be negative"},
        {"2 press A\n# note\n1 press B\n", "walk.txt:3: the time goes back"},
        {"1 jump\n", "walk.txt:1: unknown command \"jump\""},
        {"1\n", "walk.txt:1: a command (joystick, press, pause, resume or screen) must follow the time"},
        {"1 pause 2\n", "walk.txt:1: pause takes no value"},
        {"1 screen 1280\n", "walk.txt:1: screen needs a width and a height in whole pixels"},
        {"1 screen 1280.5 720\n", "walk.txt:1: screen needs a width and a height in whole pixels"},
        {"1 screen 20 720\n", "walk.txt:1: screen needs a width and a height in whole pixels"},
        {"0 joystick 1\n", "walk.txt:1: joystick needs two values: H V"},
        {"0 joystick 1 0 0\n", "walk.txt:1: joystick takes two values, not more"},
        {"\n\n0 joystick left up\n", "walk.txt:3: the joystick values must be numbers"},
        {"0 joystick 1.5 0\n", "walk.txt:1: the joystick values must be within -1..1"},
        {"0 joystick nan 0\n", "walk.txt:1: the joystick values must be numbers"},
        {"0 press\n", "walk.txt:1: press needs the name of an object"},
        {"0 press # only a comment\n", "walk.txt:1: press needs the name of an object"},
        {"inf press A\n", "walk.txt:1: \"inf\" is not a time in seconds"},
        {"1s press A\n", "walk.txt:1: \"1s\" is not a time in seconds"},
        // Outside text is quoted short and escaped, never as it stands.
        {"\x1b[2J\xff press A\n", "walk.txt:1: \"\\x1b[2J\\xff\" is not a time in seconds"},
        {"1 \x07ring\n", "walk.txt:1: unknown command \"\\x07ring\""},
        {"1 jump\n2 press A\n", "walk.txt:1: unknown command \"jump\" (joystick, press, pause, resume or screen)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::InputScript::parse(c.text, "walk.txt", error)) << c.text;
        // Matches only the start of the message, so a case may leave out the tail, as the first
        // jump case does; the last case spells it out. That case also has a good line after the
        // bad one, which must not change the result.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
    }
    // A line over 1024 bytes is refused for its length before its words are looked at, so nothing
    // of it is quoted. The 900-digit word further down fits in a line and reaches the time check,
    // where the quote is cut to 40 characters.
    const std::string longWord(5000, '7');
    std::string error;
    EXPECT_FALSE(engine::InputScript::parse("0 press A\n" + longWord + "x press A\n", "walk.txt", error));
    EXPECT_EQ(error, "walk.txt:2: the line is longer than 1024 bytes");
    EXPECT_FALSE(engine::InputScript::parse(std::string(900, '7') + "x press A\n", "walk.txt", error));
    EXPECT_EQ(error, "walk.txt:1: \"" + std::string(40, '7') + "...\" is not a time in seconds");
}

TEST(InputScript, LoadRefusesWhatIsNotAScriptFile) {
    acre_test::TempFolder dir;
    std::string error;
    // Failures of the file as a whole start with the path alone, as there is no line to name.
    EXPECT_FALSE(engine::InputScript::load(dir.path(), error));
    EXPECT_EQ(error, dir.path().string() + ": is a folder, not an input script");
    // A device that never ends is read only up to the limit.
    EXPECT_FALSE(engine::InputScript::load("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero: is larger than 16 MB");
    EXPECT_FALSE(engine::InputScript::load(dir / "missing.txt", error));
    EXPECT_EQ(error, (dir / "missing.txt").string() + ": cannot be read");
}

struct PauseLog : engine::ProcessService {
    std::vector<bool> heard;
    void appPaused(bool paused) override { heard.push_back(paused); }
};

TEST(InputScriptPlayer, AppliesStepsWhenTheirTimeComesAndHoldsTheJoystick) {
    std::string error;
    // The two presses share one time, so both fall due in the same frame; the second names an
    // object that the scene does not have.
    auto script = engine::InputScript::parse(
        "0.1 joystick 1 0\n0.5 press Play\n0.5 press Missing\n0.8 joystick 0 -0.5\n0.9 pause\n0.95 resume\n", "t",
        error);
    ASSERT_TRUE(script) << error;

    acre_test::TestWorld world;
    auto& input = world.runtime.services().emplace<engine::Input>();
    auto& player = world.runtime.services().emplace<engine::InputScriptPlayer>(world.runtime, std::move(*script));
    auto& pauses = world.runtime.services().emplace<PauseLog>();
    std::vector<std::string> watched;
    // Set before any frame runs, so that no press goes unwatched.
    input.pressWatcher = [&](engine::Button& b) { watched.push_back(b.object().name); };
    int presses = 0;
    world.load([&](engine::Scene& s) {
        s.createObject("Play").addComponent<engine::Button>().onPress.push_back([&] { ++presses; });
    });

    // The stops lie between the step times (0.09 before 0.1, 0.45 before 0.5, 0.75 before 0.8), so
    // small rounding errors from adding up 0.01 cannot decide whether a step has run.
    world.runUntil(0.09, 0.01);
    EXPECT_EQ(input.scriptedAxes(), glm::vec2(0.0f));
    world.runUntil(0.45, 0.01);
    EXPECT_EQ(input.scriptedAxes(), glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(presses, 0);
    world.runUntil(0.75, 0.01);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(input.scriptedAxes(), glm::vec2(1.0f, 0.0f)) << "held until the next joystick line";
    EXPECT_FALSE(player.finished());
    // Passing 0.95 needs a clock that runs on during the pause at 0.9; on the game's own time,
    // which stands still, the resume would never fall due.
    world.runUntil(1.0, 0.01);
    EXPECT_EQ(input.scriptedAxes(), glm::vec2(0.0f, -0.5f));
    EXPECT_EQ(presses, 1);
    // The press on Missing reaches no button, so the watcher is not called, and it does not keep
    // the later steps from running.
    EXPECT_EQ(watched, std::vector<std::string>{"Play"}) << "only the press that ran";
    EXPECT_EQ(pauses.heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(player.finished());
}

}  // namespace
