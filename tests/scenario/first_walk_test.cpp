// A new player's first seconds: splash, loading, the first world, and a walk with the joystick.
#include "engine/store/key_value_store.h"
#include "helpers/acre_run.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using acre_test::dumpedObject;

struct FirstWalk : ::testing::Test {
    acre_test::TempFolder dir;

    // Splash (2 s) and loading (1 s and a few frames) put the player in the first world by
    // 3.5 s; the stick is then pushed up and to the right for 3 seconds.
    nlohmann::json playUntil(double seconds, const std::string& name) {
        std::ofstream(dir / "walk.txt") << "# diagonal for three seconds\n4.0 joystick 0.7 0.7\n7.0 joystick 0 0\n";
        const auto save = dir / ("save-" + name);
        std::filesystem::create_directories(save);
        const auto state = dir / (name + ".json");
        const auto r = acre_test::runAcre(dir, "--headless --scene SplashScene --seconds " + std::to_string(seconds) +
                                                   " --save-dir '" + save.string() + "' --input '" +
                                                   (dir / "walk.txt").string() + "' --dump-state '" + state.string() + "'");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(acre_test::slurp(state));
    }

    struct Resumed {
        acre_test::AcreOutcome run;
        nlohmann::json dump;
    };
    // A save whose only value is the stored scene name, played from the splash for 5 seconds.
    Resumed resumeFrom(const std::string& sceneName) {
        const auto save = dir / "save-stored";
        std::filesystem::remove_all(save);
        std::filesystem::create_directories(save);
        engine::KeyValueStore(save / "acre-save.sqlite").setString("SceneName", sceneName);
        const auto state = dir / "stored.json";
        Resumed resumed{acre_test::runAcre(dir, "--headless --scene SplashScene --seconds 5 --save-dir '" +
                                                    save.string() + "' --dump-state '" + state.string() + "'"),
                        {}};
        EXPECT_EQ(resumed.run.exitCode, 0) << resumed.run.err;
        resumed.dump = nlohmann::json::parse(acre_test::slurp(state));
        return resumed;
    }
};

TEST_F(FirstWalk, TheJoystickWalksThePlayerAndHandsTheTutorialOn) {
    const auto walking = playUntil(6.0, "walking");
    ASSERT_EQ(walking["scene"], "Tutorial");
    EXPECT_EQ(walking["animators"][0]["layers"][0], "Run");

    const auto after = playUntil(9.0, "after");
    EXPECT_EQ(after["scene"], "Tutorial");
    EXPECT_EQ(after["animators"][0]["layers"][0], "Idle");
    const auto* player = dumpedObject(after, "Player");
    ASSERT_TRUE(player);
    const auto& p = (*player)["position"];
    const double moved = std::hypot(p[0].get<double>(), p[2].get<double>());
    EXPECT_NEAR(moved, 3.0 * 2.0, 0.3) << "three seconds at full health's 2 units a second";
    EXPECT_GT(p[0].get<double>(), 1.0);
    EXPECT_GT(p[2].get<double>(), 1.0);

    EXPECT_FALSE(dumpedObject(after, "Canvas/Hints/Step0")) << "step 0 is retired by the first move";
    EXPECT_TRUE(dumpedObject(after, "Canvas/Hints/Step1"));
    EXPECT_EQ(after["store"]["1FirstTimeRun"], 1);
}

// A returning player resumes in the world they left, whichever it is.
TEST_F(FirstWalk, TheLoadingSceneResumesTheStoredWorld) {
    const auto [run, dump] = resumeFrom("Orchard");
    EXPECT_EQ(dump["scene"], "Orchard");
    EXPECT_EQ(dump["store"]["2FirstTimeRun"], 1) << "world 2 is running";
    EXPECT_EQ(run.err.find("unknown scene"), std::string::npos) << run.err;
}

TEST_F(FirstWalk, AStoredSceneNameThatNamesNoSceneOpensTheTutorial) {
    const auto [run, dump] = resumeFrom("../../scenes/Tutorial");
    EXPECT_EQ(dump["scene"], "Tutorial");
    EXPECT_NE(run.err.find("unknown scene"), std::string::npos) << run.err;
}

}  // namespace

// Only a world is resumed: a stored splash, loading or developer scene would leave the player on
// a loading screen, in a loop, or writing a developer world's keys into the save.
TEST_F(FirstWalk, AStoredSceneThatIsNoWorldOpensTheTutorialWithOneShortWarning) {
    struct Case {
        std::string stored, scene, warning;
    };
    std::string escaped;
    for (int i = 0; i < 40; ++i) escaped += "\\x1b";
    const Case cases[] = {
        {"Loading", "Tutorial", "stored scene \"Loading\" is not a world; opening \"Tutorial\" instead"},
        {"SplashScene", "Tutorial", "stored scene \"SplashScene\" is not a world; opening \"Tutorial\" instead"},
        {"EconomyDemo", "Tutorial", "stored scene \"EconomyDemo\" is not a world; opening \"Tutorial\" instead"},
        {"Showcase", "Tutorial", "stored scene \"Showcase\" is not a world; opening \"Tutorial\" instead"},
        // Cut short and escaped: a stored value never reaches the terminal as it stands.
        {std::string(300, '\x1b'), "Tutorial", "unknown scene \"" + escaped + "...\"; opening \"Tutorial\" instead"},
        {"Orchard", "Orchard", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.substr(0, 20));
        const auto [r, dump] = resumeFrom(c.stored);
        EXPECT_EQ(dump["scene"], c.scene);
        EXPECT_EQ(r.err, c.warning.empty() ? "" : "warning: " + c.warning + "\n");
        for (const auto& [key, value] : dump["store"].items()) EXPECT_NE(key[0], '9') << key;
    }
}
