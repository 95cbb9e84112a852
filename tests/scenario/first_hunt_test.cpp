// A new player's first hunt: from a fresh Tutorial the player walks up towards the boar ahead on the
// left, which comes running; the fight's swings bring it down and its meat counts.
#include "helpers/acre_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using acre_test::dumpedObject;

const char* kHunt = "0 joystick -0.4 0.92\n2.0 joystick 0 0\n";

// The state after `seconds` of the hunt, from a fresh save.
nlohmann::json hunt(const acre_test::TempFolder& dir, double seconds) {
    std::ofstream(dir / "hunt.txt") << kHunt;
    const auto state = dir / "state.json";
    const auto save = dir / ("save" + std::to_string(seconds));
    std::filesystem::create_directories(save);
    const auto r = acre_test::runAcre(dir, "--headless --scene Tutorial --seconds " + std::to_string(seconds) +
                                               " --save-dir '" + save.string() + "' --input '" +
                                               (dir / "hunt.txt").string() + "' --dump-state '" + state.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return nlohmann::json::parse(acre_test::slurp(state));
}

const nlohmann::json* entry(const nlohmann::json& list, const std::string& path) {
    for (const auto& e : list)
        if (e["path"] == path) return &e;
    return nullptr;
}

TEST(FirstHunt, ThePlayerDefeatsTheBoarTheMeatCountsTheTutorialMovesOnAndTheBoarComesBack) {
    acre_test::TempFolder dir;
    const auto fought = hunt(dir, 14.0);
    EXPECT_EQ(fought["store"]["1RawMeat"], 4) << "a boar's meat counts at once";
    EXPECT_FALSE(dumpedObject(fought, "Creatures/Boar/Body")) << "dead, its body is gone";
    EXPECT_FALSE(dumpedObject(fought, "Canvas/Hints/Step1"));
    EXPECT_TRUE(dumpedObject(fought, "Canvas/Hints/Step2")) << "the tutorial moves on to the trees";
    bool meatLies = false;
    for (const auto& o : fought["objects"])
        if (o["path"].get<std::string>().find("RawMeatFood") != std::string::npos) meatLies = true;
    EXPECT_TRUE(meatLies) << "its drop lies on the ground to be eaten";

    const auto later = hunt(dir, 48.0);  // back 40 s after its death
    EXPECT_EQ(later["store"]["1RawMeat"], 4);
    EXPECT_TRUE(dumpedObject(later, "Creatures/Boar/Body")) << "back at home after its delay";
}

// What a tester reads off the hunt in the dump: the labels shown (the meat counter, the hint that
// took over), the boar dead and the penned helper held, no level frame, and the sounds of the
// walk and the fight with their times.
TEST(FirstHunt, TheDumpShowsTheLabelsTheCreaturesAndHelpersAndEverySoundOfTheHunt) {
    acre_test::TempFolder dir;
    const auto fought = hunt(dir, 14.0);
    bool meatShown = false;
    for (const auto& l : fought["labels"])
        meatShown |= l["path"].get<std::string>().rfind("Canvas/Counters/", 0) == 0 && l["text"] == "4";
    EXPECT_TRUE(meatShown) << fought["labels"];
    const auto* hint = entry(fought["labels"], "Canvas/Hints/Step2/Label");
    ASSERT_TRUE(hint) << fought["labels"];
    EXPECT_FALSE((*hint)["text"].get<std::string>().empty());
    EXPECT_FALSE(entry(fought["labels"], "Canvas/Hints/Step1/Label")) << "a hidden hint's label is not shown";

    const auto* boar = entry(fought["creatures"], "Creatures/Boar");
    ASSERT_TRUE(boar) << fought["creatures"];
    EXPECT_EQ((*boar)["health"], 0);
    EXPECT_EQ((*boar)["total"], 5);
    EXPECT_EQ((*boar)["state"], "dead");
    const auto* helper = entry(fought["helpers"], "Helpers/Helper1");
    ASSERT_TRUE(helper) << fought["helpers"];
    EXPECT_EQ((*helper)["state"], "locked");
    EXPECT_TRUE(fought["gameState"].is_null()) << "no level frame in a world";

    double last = 0.0;
    int hits = 0, steps = 0;
    for (const auto& s : fought["sounds"]) {
        const double t = s["time"];
        EXPECT_GE(t, last) << "in the order they started";
        EXPECT_LE(t, 14.0);
        last = t;
        const std::string clip = s["clip"];
        hits += clip == "hit_flesh";
        steps += clip.rfind("step_", 0) == 0;
    }
    EXPECT_GT(hits, 0) << fought["sounds"];
    EXPECT_GT(steps, 0) << fought["sounds"];
}

}  // namespace
