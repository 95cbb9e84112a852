// The economy seen whole: the developer demo scene raises a hit's worth of economy every second
// near the player, and the stored counts, the HUD counters, the pop-ups and the flights follow.
#include "helpers/acre_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using acre_test::dumpedObject;

struct EconomyDemo : ::testing::Test {
    acre_test::TempFolder dir;

    nlohmann::json playUntil(double seconds, const std::string& name) {
        const auto save = dir / ("save-" + name);
        std::filesystem::create_directories(save);
        const auto state = dir / (name + ".json");
        const auto r = acre_test::runAcre(dir, "--headless --scene EconomyDemo --seconds " + std::to_string(seconds) +
                                                   " --save-dir '" + save.string() + "' --dump-state '" +
                                                   state.string() + "'");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(acre_test::slurp(state));
    }

    static int activeCount(const nlohmann::json& state, const std::string& path) {
        int n = 0;
        for (const auto& o : state["objects"])
            if (o["path"] == path) ++n;
        return n;
    }
    static bool anyActiveStartingWith(const nlohmann::json& state, const std::string& prefix) {
        for (const auto& o : state["objects"])
            if (o["path"].get<std::string>().rfind(prefix, 0) == 0) return true;
        return false;
    }
};

TEST_F(EconomyDemo, CountsAreStoredAndShownWithPopUpsAndFlights) {
    // Rounds at 1, 2, 3 and 4 s give 3 wood, 3 stone, 3 metal and 3 apples; the third round
    // also spends one metal. Nothing else is in the world's counts: it starts them at 0.
    const auto state = playUntil(4.1, "early");
    ASSERT_EQ(state["scene"], "EconomyDemo");
    const auto& store = state["store"];
    EXPECT_EQ(store["9Wood"], 3);
    EXPECT_EQ(store["9Stone"], 3);
    EXPECT_EQ(store["9Metal"], 2);
    EXPECT_EQ(store["9Apple"], 3);
    EXPECT_EQ(store.value("9RawMeat", -1), 0) << "not yet gathered";

    EXPECT_TRUE(dumpedObject(state, "Canvas/Counters"));
    EXPECT_EQ(activeCount(state, "Canvas/Counters/CounterPill"), 4) << "one counter per non-zero count";
    EXPECT_GE(activeCount(state, "Canvas/Popups/AmountPopup"), 1);
    EXPECT_TRUE(dumpedObject(state, "Canvas/Popups/WeaponRequiredText")) << "shown by the fourth round";
    EXPECT_TRUE(anyActiveStartingWith(state, "Economy/Pools/Apple/AppleDrop")) << "the apples are flying";
    EXPECT_TRUE(anyActiveStartingWith(state, "Economy/Pools/Apple/AppleHit"));
}

TEST_F(EconomyDemo, ShortLivedTextsHideThemselvesAndEveryResourceGetsACounter) {
    // By 6.5 s all six resources were gathered once; the weapon note of 4 s is gone again (the
    // next comes at 8 s), and the pop-ups of the early rounds have hidden.
    const auto state = playUntil(6.5, "late");
    EXPECT_EQ(activeCount(state, "Canvas/Counters/CounterPill"), 6);
    EXPECT_EQ(state["store"]["9CookedMeat"], 2) << "the sixth round spends one";
    EXPECT_FALSE(dumpedObject(state, "Canvas/Popups/WeaponRequiredText"));
    EXPECT_LE(activeCount(state, "Canvas/Popups/AmountPopup"), 2) << "each lasts under two rounds";
}

}  // namespace
