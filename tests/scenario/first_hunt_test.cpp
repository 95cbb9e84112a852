// A new player's first hunt: from a fresh Tutorial the player walks up towards the boar ahead on the
// left, which comes running; the fight's swings bring it down and its meat counts.
#include "helpers/acre_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using acre_test::dumpedObject;

TEST(FirstHunt, ThePlayerDefeatsTheBoarTheMeatCountsTheTutorialMovesOnAndTheBoarComesBack) {
    acre_test::TempFolder dir;
    std::ofstream(dir / "hunt.txt") << "0 joystick -0.4 0.92\n2.0 joystick 0 0\n";
    auto play = [&](double seconds) {
        const auto state = dir / "state.json";
        const auto save = dir / ("save" + std::to_string(seconds));
        std::filesystem::create_directories(save);
        const auto r = acre_test::runAcre(dir, "--headless --scene Tutorial --seconds " + std::to_string(seconds) +
                                                   " --save-dir '" + save.string() + "' --input '" +
                                                   (dir / "hunt.txt").string() + "' --dump-state '" + state.string() + "'");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(acre_test::slurp(state));
    };

    const auto fought = play(14.0);
    EXPECT_EQ(fought["store"]["1RawMeat"], 4) << "a boar's meat counts at once";
    EXPECT_FALSE(dumpedObject(fought, "Creatures/Boar/Body")) << "dead, its body is gone";
    EXPECT_FALSE(dumpedObject(fought, "Canvas/Hints/Step1"));
    EXPECT_TRUE(dumpedObject(fought, "Canvas/Hints/Step2")) << "the tutorial moves on to the trees";
    bool meatLies = false;
    for (const auto& o : fought["objects"])
        if (o["path"].get<std::string>().find("RawMeatFood") != std::string::npos) meatLies = true;
    EXPECT_TRUE(meatLies) << "its drop lies on the ground to be eaten";

    const auto later = play(24.0);
    EXPECT_EQ(later["store"]["1RawMeat"], 4);
    EXPECT_TRUE(dumpedObject(later, "Creatures/Boar/Body")) << "back at home after its delay";
}

}  // namespace
