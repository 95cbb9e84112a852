/*
 * Drives the game from the menu through play to a game over or a level complete, and back by retry
 * or next level, in a loaded scene with recorded sound. A test loads a GameFrame, calls the
 * managers, runs the clock forward and compares the state, the events heard, the clips played and
 * the stored numbers. load() has to come first, because the audio service, GameManager::instance
 * and the listener are reached through it. Steps with a delay take effect only once the clock has
 * run past them, and a reload needs reloaded() before the new scene can be checked.
 */
#include "../save/level_frame_rig.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/subscriptions.h"
#include "game/core/game_manager.h"
#include "game/core/game_over_manager.h"
#include "game/core/level_complete_manager.h"
#include "game/presentation/sounds_manager.h"
#include "helpers/log_capture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using game::GameManager;
using State = GameManager::GameState;
constexpr int kMax = std::numeric_limits<int>::max();

// Writes down the frame's events in the order they come, as the HUD hears them.
class FrameEvents : public engine::Component {
public:
    std::vector<std::string> got;
    void started() { got.push_back("start"); }
    void reset() { got.push_back("reset"); }
    void over() { got.push_back("over"); }
    void complete() { got.push_back("complete"); }

protected:
    // Subscribing waits for onStart because it reads GameManager::instance and follows its two
    // manager pointers without a null check, so all three must be set by then.
    void onStart() override {
        GameManager* m = GameManager::instance;
        handlers_.add<&FrameEvents::started>(m->gameStarFuncEvent);
        handlers_.add<&FrameEvents::reset>(m->gameResetFuncEvent);
        handlers_.add<&FrameEvents::over>(m->gameOverManager->gameOverFuncEvent);
        handlers_.add<&FrameEvents::complete>(m->levelCompleteManager->levelCompleteFuncEvent);
    }

private:
    engine::Subscriptions handlers_{this, engine::Subscriptions::Until::Destroyed};
};

// The frame's managers over the level list, with a sound manager whose plays are recorded.
struct GameFrame {
    acre_test::LevelFrameRig rig;
    // Points into the runtime's services, which own the object. It is null until load(), so
    // played() must not be called earlier.
    engine::Audio* audio = nullptr;
    // Read while the scene is being built, so a test has to change it before load().
    bool withSounds = true;

    void load() {
        audio = &rig.world->runtime.services().emplace<engine::Audio>(rig.world->runtime.clock,
                                                                       engine::Audio::Output::Silent);
        // The lambda captures this, so the GameFrame must stay at the same address for as long as
        // the rig may call it.
        rig.extra = [this](engine::Scene& s) {
            auto& o = s.createObject("GameManager");
            auto& manager = o.addComponent<GameManager>();
            // Both manager pointers are filled before the Listener is created, since its onStart
            // goes through them.
            manager.levelCompleteManager = &o.addComponent<game::LevelCompleteManager>();
            manager.gameOverManager = &o.addComponent<game::GameOverManager>();
            if (withSounds) {
                auto& sounds = o.addComponent<game::SoundsManager>();
                sounds.AS = &o.addComponent<engine::AudioSource>();
                // The clips are found by the names "win" and "fail", which are also the strings
                // that played() returns.
                sounds.levelWinSound = engine::ClipLibrary::shared().find("win");
                sounds.levelFailSound = engine::ClipLibrary::shared().find("fail");
            }
            s.createObject("Listener").addComponent<FrameEvents>();
        };
        rig.load();
    }
    // Looks the instance up on each call, so after a reload it gives the new manager. A reference
    // kept from before the reload would be stale.
    GameManager& manager() const { return *GameManager::instance; }
    // The reference points into the Listener's component, so it is valid only while that object
    // lives.
    const std::vector<std::string>& events() const { return rig.world->find("Listener").getComponent<FrameEvents>()->got; }
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const auto& p : audio->silent()->plays()) out.push_back(p.clip);
        return out;
    }
    double now() const { return rig.world->runtime.clock.time; }
    void runFor(double seconds) { rig.world->runUntil(now() + seconds); }
    // The load asked for happens at the end of a frame, its start-up at the next one.
    void reloaded() { rig.world->run(2); }
    // Gives -1 when no count was ever stored, which keeps that case apart from the starting count
    // of 1.
    int attempts() const { return rig.store->getInt("LevelAttemptRate", -1); }
};

// load() is left to each test instead of a SetUp, so that withSounds can still be changed
// beforehand.
struct GameFrameTest : ::testing::Test, GameFrame {};

TEST_F(GameFrameTest, StartingPlaysAfterItsEventAndRetryReloadsTheSceneInTheMenu) {
    load();
    EXPECT_TRUE(manager().IsMainMenuState());
    manager().GameStart();
    EXPECT_TRUE(manager().IsGamePlayState());
    EXPECT_EQ(events(), std::vector<std::string>{"start"});

    // Marked, since the reloaded manager may well take the old one's address.
    manager().object().name += " (before the retry)";
    manager().RetryBtn();
    EXPECT_TRUE(manager().IsMainMenuState()) << "the manager resets itself first on the reset event";
    EXPECT_EQ(events(), (std::vector<std::string>{"start", "reset"}));
    reloaded();
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_EQ(GameManager::instance->object().name.find("before the retry"), std::string::npos)
        << "GamePlay was loaded again";
    EXPECT_TRUE(manager().IsMainMenuState());
    EXPECT_EQ(rig.store->getInt("Level", -1), 1) << "a retry plays the same level";
    EXPECT_EQ(rig.built(), "A");
}

// The next-level action with five levels: number always +1, index round 1..5, and a new order
// drawn when the number finishing is a multiple of five.
TEST(NextLevel, CountsOnAndDrawsANewOrderAfterEachFullCycle) {
    struct Case {
        int level, index;
        int nextLevel, nextIndex;
        bool reshuffled;
    };
    // The reshuffle follows the level number and not the index: 15 is a multiple of five, so a new
    // order is drawn although index 3 merely moves on to 4. With 5 and 5 the index also wraps to
    // 1.
    const Case cases[] = {
        {1, 1, 2, 2, false}, {4, 4, 5, 5, false}, {5, 5, 6, 1, true},
        {10, 5, 11, 1, true}, {15, 3, 16, 4, true}, {7, 2, 8, 3, false},
        {kMax, 2, kMax, 3, false},  // a stored number at the end of int stays there
    };
    for (const auto& c : cases) {
        GameFrame frame;
        frame.rig.count = 5;
        // The stored values go in before load(), so the scene starts from this case's level and
        // index.
        frame.rig.store->setInt("GameVersion1", 1);
        frame.rig.store->setInt("Level", c.level);
        frame.rig.store->setInt("LevelsIndex", c.index);
        // The list keeps its set-up order when it shuffles, so a drawn order shows as the set-up
        // order written over this one.
        frame.rig.configure = [](game::LevelManager& m) { m.allowLevelsRandomizationOrderAfterAllLevelsPlayed = false; };
        frame.load();
        // The reversed list is written after load(), so that loading cannot replace it, and before
        // NextBtn(), so that it stays in the store unless a new order is drawn.
        frame.rig.store->setString("LevelsRandomizationOrder", R"({"order":[4,3,2,1,0]})");
        frame.manager().NextBtn();
        const std::string what = "level " + std::to_string(c.level) + " index " + std::to_string(c.index);
        EXPECT_EQ(frame.rig.store->getInt("Level", -1), c.nextLevel) << what;
        EXPECT_EQ(frame.rig.store->getInt("LevelsIndex", -1), c.nextIndex) << what;
        // Both directions are checked: a reshuffle must leave the set-up order in the store, and
        // without one the store must hold something else.
        EXPECT_EQ(frame.rig.storedOrder() == R"({"order":[0,1,2,3,4]})", c.reshuffled) << what;
        EXPECT_EQ(frame.events(), std::vector<std::string>{"reset"}) << what;
        frame.reloaded();
        EXPECT_EQ(frame.rig.shown(), std::vector<int>{c.nextLevel}) << what << ": the reloaded scene shows the new number";
    }
}

TEST_F(GameFrameTest, OnlyTheLastGameOverRunsAndItEndsTheGameOneSecondAfterItsDelay) {
    load();
    manager().GameStart();
    // Taking t0 as 0, the first call would act at 3.0 s, its delay of 2 plus 1. The second call,
    // made at 1.0 s, acts at 4.0 s. The checks at 3.95 s and 4.05 s enclose that moment, and the
    // first of them is already past 3.0 s.
    const double t0 = now();
    manager().gameOverManager->GameOver(2.0f);
    runFor(1.0);
    manager().gameOverManager->GameOver(2.0f);
    const double second = now();
    rig.world->runUntil(second + 2.95);
    EXPECT_TRUE(manager().IsGamePlayState()) << "the first call's step was stopped at " << t0 + 3.0;
    rig.world->runUntil(second + 3.05);
    EXPECT_TRUE(manager().IsGameOverState());
    EXPECT_EQ(attempts(), 2) << "raised once, from the default of 1";
    EXPECT_EQ(events(), (std::vector<std::string>{"start", "over"}));
    EXPECT_EQ(played(), std::vector<std::string>{"fail"});
}

TEST_F(GameFrameTest, AttemptsRiseWithEachGameOverAndALevelCompleteSetsThemBack) {
    load();
    manager().GameStart();
    for (int i = 0; i < 2; ++i) {
        // Play has to be set again on each pass, because a game over that finds the GameOver state
        // does nothing.
        manager().SetGamePlayState();
        manager().gameOverManager->GameOver(0.0f);
        // Even with a delay of zero the step comes one second later, so 1.1 s is enough to pass
        // it.
        runFor(1.1);
    }
    EXPECT_EQ(attempts(), 3);
    manager().SetGamePlayState();
    // A level complete has no extra second: it is still pending after 0.45 s and done by 0.55 s.
    manager().levelCompleteManager->LevelComplete(0.5f);
    runFor(0.45);
    EXPECT_TRUE(manager().IsGamePlayState());
    runFor(0.1);
    EXPECT_TRUE(manager().IsLevelCompleteState());
    EXPECT_EQ(attempts(), 1);
    EXPECT_EQ(played(), (std::vector<std::string>{"fail", "fail", "win"}));

    // One more attempt on top of the largest int would overflow, so the count is placed there
    // directly to test the limit.
    rig.store->setInt("LevelAttemptRate", kMax);
    manager().SetGamePlayState();
    manager().gameOverManager->GameOver(0.0f);
    runFor(1.1);
    EXPECT_EQ(attempts(), kMax) << "a stored count at the end of int stays there";
}

// Which state each delayed step finds, and what it leaves.
TEST(DelayedSteps, ActOnlyFromTheStatesThatAllowThem) {
    struct Case {
        const char* what;
        State from;
        bool gameOver;  // else level complete
        State after;
        std::vector<std::string> events;
    };
    // Level complete acts in none of the states listed here, while game over also acts from the
    // menu. An empty event list means the step left without telling anyone.
    const Case cases[] = {
        {"level complete in the menu", State::MainMenu, false, State::MainMenu, {}},
        {"game over in the menu", State::MainMenu, true, State::GameOver, {"over"}},
        {"game over after a level complete", State::LevelComplete, true, State::LevelComplete, {}},
        {"game over after a game over", State::GameOver, true, State::GameOver, {}},
        {"level complete after a game over", State::GameOver, false, State::GameOver, {}},
    };
    for (const auto& c : cases) {
        GameFrame frame;
        frame.load();
        // The state is written directly, so no transition raises an event of its own and the list
        // holds only what the delayed step caused.
        frame.manager().gamestate = c.from;
        if (c.gameOver) frame.manager().gameOverManager->GameOver(0.0f);
        else frame.manager().levelCompleteManager->LevelComplete(0.0f);
        // Long enough for both kinds of step, since a game over with zero delay still waits one
        // second.
        frame.runFor(1.5);
        EXPECT_EQ(frame.manager().gamestate, c.after) << c.what;
        EXPECT_EQ(frame.events(), c.events) << c.what;
    }
}

TEST_F(GameFrameTest, AFaultInTheFinalStepsIsLoggedAndTheFrameGoesOn) {
    withSounds = false;
    load();
    // Capturing starts after load(), so messages logged during loading cannot upset the exact
    // comparison below.
    acre_test::LogCapture log;
    manager().GameStart();
    manager().levelCompleteManager->LevelComplete(0.0f);
    runFor(0.1);
    EXPECT_TRUE(manager().IsLevelCompleteState());
    // "complete" is present although the win sound failed, so the event is raised before the sound
    // is looked for.
    EXPECT_EQ(events(), (std::vector<std::string>{"start", "complete"})) << "the step ended at the sound";
    EXPECT_EQ(log.errors(), std::vector<std::string>{"GameManager: level complete finds no SoundsManager for the win sound"});

    // Without its saved data a game over changes the state, logs, and stops before its event.
    manager().SetGamePlayState();
    rig.world->scene().destroy(game::GameData::instance->object());
    // The instance is expected to be null only after a frame has run, so the frame must come
    // before the check.
    rig.world->frame();
    ASSERT_EQ(game::GameData::instance, nullptr);
    manager().gameOverManager->GameOver(0.0f);
    runFor(1.1);
    EXPECT_TRUE(manager().IsGameOverState());
    // No "over" was added: the attempt is counted before the event is raised, and the step stops
    // at the count.
    EXPECT_EQ(events(), (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(log.errors().back(), "GameManager: game over finds no GameData to count the attempt");

    manager().RetryBtn();
    reloaded();
    EXPECT_TRUE(manager().IsMainMenuState()) << "the frame still reloads";
    EXPECT_EQ(rig.built(), "A");
}

}  // namespace
