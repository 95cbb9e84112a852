// The level frame's HUD in the game's own GamePlay scene: screens, panels, the coin total and
// the coin flight, and taps on its buttons by mouse and by touch.
#include "gameplay_scene.h"

#include "engine/core/scene.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_events.h"
#include "game/core/game_manager.h"
#include "game/core/game_over_manager.h"
#include "game/core/level_complete_manager.h"
#include "game/presentation/currency_animation_handler.h"
#include "game/presentation/game_currency_handler.h"
#include "game/presentation/save_area_fiter_script.h"
#include "game/presentation/ui_manager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::UIManager;

constexpr const char* kScreens[] = {"Canvas/MainMenu", "Canvas/GamePlay", "Canvas/LevelComplete", "Canvas/GameOver"};

// Starts each test with a known save and gives short access to the scene's managers and panels.
// The accessors go through static instance pointers, so they may be used only once a test has
// loaded the scene; they read the pointer on each call because a test may load the scene again.
struct LevelHud : ::testing::Test {
    acre_test::GamePlayScene game;

    // The values go into the store before any scene is loaded, so that the HUD finds them on its
    // first frame. The tests count on them: the level text starts as "Level 7" and the coin text
    // as "30".
    void SetUp() override {
        game.store->setInt("GameVersion1", 1);
        game.store->setInt("Coins", 30);
        game.store->setInt("Level", 7);
    }
    UIManager& ui() const { return *UIManager::instance; }
    game::GameManager& manager() const { return *game::GameManager::instance; }
    float levelPanelY() const { return ui().GamePlayLevelNumberParent->anchoredPosition.y; }
    float coinPanelY() const { return ui().CoinTextParent->anchoredPosition.y; }
    const std::string& coinText() const { return ui().CoinText->text; }
    // The one screen shown, or "" for none or several.
    std::string screenShown() const {
        std::string shown;
        // The first screen found gives its path, a second turns it into "several", and a third
        // leaves it at that. The line after the loop then makes "several" an empty string, so a
        // comparison with a screen's path fails when two screens overlap.
        for (const char* s : kScreens)
            if (game.shown(s)) shown = shown.empty() ? s : "several";
        return shown == "several" ? "" : shown;
    }
};

TEST_F(LevelHud, OpensOnTheMenuWithTheStoredLevelAndCoinsAndSlidesThePanelsIn) {
    // Not open(), which would also run a frame: the next two checks need the panels as they are
    // before the first one.
    game.world.runtime.loadSceneNow("GamePlay");
    EXPECT_EQ(levelPanelY(), UIManager::kHiddenY) << "placed above the screen when created";
    EXPECT_EQ(coinPanelY(), UIManager::kHiddenY);
    game.world.frame();
    EXPECT_EQ(ui().GamePlayLevelNumberText->text, "Level 7");
    EXPECT_EQ(coinText(), "30");
    EXPECT_EQ(screenShown(), "Canvas/MainMenu");
    game.runFor(0.5);
    EXPECT_GT(levelPanelY(), UIManager::kShownY) << "still sliding";
    // Together with the first half second this makes 1.05 s, by which time the slide must have
    // ended exactly on its final value.
    game.runFor(0.55);
    EXPECT_EQ(levelPanelY(), UIManager::kShownY);
    EXPECT_EQ(coinPanelY(), UIManager::kShownY);
}

// Each step of the frame shows one screen; a game over slides both panels away, a level
// complete only the level number, and a reset brings the level number back.
TEST_F(LevelHud, EachStepShowsItsScreenAndPlacesThePanels) {
    game.open();
    struct Step {
        const char* what;
        void (*act)(game::GameManager&);
        const char* screen;
        float levelY, coinY;
    };
    // The steps share one scene and run in this order, each starting from what the one before
    // left. That is why the coin panel is expected shown after the first start but hidden after
    // the second: the game over slid it away, and neither the reset nor the new start brings it
    // back.
    const Step steps[] = {
        {"start", [](game::GameManager& m) { m.GameStart(); }, "Canvas/GamePlay", UIManager::kShownY, UIManager::kShownY},
        {"game over", [](game::GameManager& m) { m.gameOverManager->GameOver(0.0f); }, "Canvas/GameOver",
         UIManager::kHiddenY, UIManager::kHiddenY},
        {"reset", [](game::GameManager& m) { m.gameResetFuncEvent.raise(); }, "Canvas/MainMenu", UIManager::kShownY,
         UIManager::kHiddenY},
        {"start again", [](game::GameManager& m) { m.GameStart(); }, "Canvas/GamePlay", UIManager::kShownY,
         UIManager::kHiddenY},
        {"level complete", [](game::GameManager& m) { m.levelCompleteManager->LevelComplete(0.0f); },
         "Canvas/LevelComplete", UIManager::kHiddenY, UIManager::kHiddenY},
    };
    for (const auto& s : steps) {
        s.act(manager());
        // Long enough for the step to take effect and for the panels to stop, as the positions
        // below are compared exactly.
        game.runFor(2.5);
        EXPECT_EQ(screenShown(), s.screen) << s.what;
        EXPECT_EQ(levelPanelY(), s.levelY) << s.what;
        EXPECT_EQ(coinPanelY(), s.coinY) << s.what;
    }
}

TEST_F(LevelHud, CoinsNeverGoBelowZeroAndTheTextWaitsForItsRefresh) {
    game.open();
    auto& coins = *game::GameCurrencyHandler::instance;
    // 30 - 50 would be -20; the store must hold 0. The label keeps the old total until Update_ is
    // raised.
    coins.AddToCoins(-50);
    EXPECT_EQ(game.store->getInt("Coins", -1), 0);
    EXPECT_EQ(coinText(), "30");
    coins.Update_.raise();
    EXPECT_EQ(coinText(), "0");
    // From 0 this lands exactly on the largest int, so the 5 added next would overflow if the sum
    // were not limited.
    coins.AddToCoins(2147483647);
    coins.AddToCoins(5);
    EXPECT_EQ(game.store->getInt("Coins", -1), 2147483647) << "nor past the largest int";
}

TEST_F(LevelHud, CoinsFlyFromTheRewardIntoTheTotalOneAfterAnotherAndThenTheTextChanges) {
    game.open();
    game.runFor(1.2);  // panels in place
    manager().GameStart();
    // The stored total becomes 55 at once, while the label must go on showing 30 until the flight
    // is over.
    game::GameCurrencyHandler::instance->AddToCoins(25);
    manager().levelCompleteManager->LevelComplete(0.0f);
    game.world.frame();  // the step runs and the flight starts
    const double start = game.now();
    auto& flight = *game::CurrencyAnimationHandler::instance;
    // A copy of the list, so the checks below follow the same six objects throughout the flight.
    const auto coins = flight.Coins;
    ASSERT_EQ(coins.size(), 6u);

    const glm::vec2 from = game.pixelOf(*flight.CoinParent);
    const glm::vec2 to = game.pixelOf(*flight.CoinTarget);
    // Pixels for one layout unit, with the layout 720 units wide. On a screen 1080 pixels wide it
    // is 1.5, and the limit of 50.5 units below becomes 75.75 pixels.
    const float perUnit = static_cast<float>(game.screen->width) / 720.0f;
    std::vector<float> away;
    for (auto* c : coins) {
        EXPECT_EQ(c->parent(), flight.CoinTarget);
        const glm::vec2 at = game.pixelOf(*c);
        EXPECT_LE(std::abs(at.x - from.x), 50.5f * perUnit) << "it starts round the reward, where it was put";
        EXPECT_LE(std::abs(at.y - from.y), 50.5f * perUnit);
        // Each coin starts at its own distance from the target, so the later checks measure a coin
        // against its own start.
        away.push_back(glm::distance(at, to));
    }
    // A run stops on the first frame at or past its time, so each check aims a little early
    // (still before) or just after (not yet at the next event).
    game.world.runUntil(start + 0.98);
    EXPECT_LT(glm::distance(game.pixelOf(*coins[0]), to), 0.04f * away[0]) << "the first coin has nearly landed";
    EXPECT_GT(glm::distance(game.pixelOf(*coins[5]), to), 0.15f * away[5]) << "the last left 0.2 s later";
    EXPECT_EQ(coinText(), "30");

    // Each lands and hides 0.04 s after the one before; the text changes once all are in.
    for (std::size_t i = 0; i < coins.size(); ++i) {
        // Coin 0 lands at 1.0 s and coin 5 at 1.2 s. The two checks for a coin lie 0.02 s before
        // and 0.001 s after its landing, so both fall between its neighbours' landings.
        const double lands = start + 1.0 + 0.04 * static_cast<double>(i);
        game.world.runUntil(lands - 0.02);
        EXPECT_TRUE(coins[i]->activeSelf()) << "coin " << i;
        game.world.runUntil(lands + 0.001);
        EXPECT_FALSE(coins[i]->activeSelf()) << "coin " << i;
    }
    // The last coin is in at 1.2 s, yet the text waits one more step of 0.04 s, until 1.24 s. The
    // two checks stand on either side of that moment.
    game.world.runUntil(start + 1.22);
    EXPECT_EQ(coinText(), "30");
    game.world.runUntil(start + 1.241);
    EXPECT_EQ(coinText(), "55");
}

TEST_F(LevelHud, AFlightWithoutCoinsStillRefreshesTheTextAfterOneSecond) {
    game.open();
    auto& flight = *game::CurrencyAnimationHandler::instance;
    flight.CoinTotalCreation = 0;
    // Makes the coins again with the new count of none. The wait is 1 s plus 0.04 s for each coin:
    // 1.24 s for the six in the test above, and 1 s here.
    flight.CreateGems();
    game::GameCurrencyHandler::instance->AddToCoins(5);
    const double start = game.now();
    flight.RunGemAnimation(glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.0f), glm::vec3(1.0f));
    game.world.runUntil(start + 0.98);
    EXPECT_EQ(coinText(), "30");
    game.world.runUntil(start + 1.001);
    EXPECT_EQ(coinText(), "35");
}

// Presses a button through the pointer events a mouse and a finger make.
struct Tap {
    const char* how;
    void (*send)(engine::UiEvents&, engine::Scene&, const engine::Screen&, glm::vec2);
};

// Press and release are sent at the same point, with no frame between them. The mouse event holds
// whole pixels, so the position is cut: 359.6 becomes 359.
void mouseTap(engine::UiEvents& events, engine::Scene& scene, const engine::Screen& screen, glm::vec2 p) {
    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    e.type = SDL_MOUSEBUTTONDOWN;
    events.handleEvent(scene, screen, e);
    e.type = SDL_MOUSEBUTTONUP;
    events.handleEvent(scene, screen, e);
}

// SDL gives touch positions as fractions of the window, so pixels are divided by the screen size:
// x = 360 on a width of 720 is sent as 0.5. Press and release carry the same finger id, which
// marks them as one touch.
void fingerTap(engine::UiEvents& events, engine::Scene& scene, const engine::Screen& screen, glm::vec2 p) {
    SDL_Event e{};
    e.tfinger.fingerId = 3;
    e.tfinger.x = p.x / static_cast<float>(screen.width);
    e.tfinger.y = p.y / static_cast<float>(screen.height);
    e.type = SDL_FINGERDOWN;
    events.handleEvent(scene, screen, e);
    e.type = SDL_FINGERUP;
    events.handleEvent(scene, screen, e);
}

TEST_F(LevelHud, ItsButtonsWorkWithMouseAndTouch) {
    for (const Tap tap : {Tap{"mouse", mouseTap}, Tap{"touch", fingerTap}}) {
        // The mouse round moves the stored level on to 2 and ends in another scene, so the touch
        // round needs these values set back and the scene opened again.
        game.store->setInt("Level", 1);
        game.store->setInt("LevelsIndex", 1);
        game.open();
        engine::UiEvents events;
        // pixelOf computes the layout anew for each press. A button on a screen that the last
        // press brought up can therefore be pressed straight away, as the give-up button is after
        // the play button below.
        auto press = [&](const char* path) {
            tap.send(events, game.world.scene(), *game.screen, game.pixelOf(game.at(path)));
        };
        press("Canvas/MainMenu/PlayButton");
        EXPECT_TRUE(manager().IsGamePlayState()) << tap.how;
        press("Canvas/GamePlay/FinishButton");
        game.runFor(1.1);
        EXPECT_TRUE(manager().IsLevelCompleteState()) << tap.how;
        press("Canvas/LevelComplete/Card/NextButton");
        game.world.run(2);
        EXPECT_EQ(game.store->getInt("Level", -1), 2) << tap.how;
        EXPECT_EQ(screenShown(), "Canvas/MainMenu") << tap.how << ": the next level opens on its menu";
        press("Canvas/MainMenu/PlayButton");
        press("Canvas/GamePlay/GiveUpButton");
        game.runFor(1.1);
        EXPECT_EQ(screenShown(), "Canvas/GameOver") << tap.how;
        press("Canvas/GameOver/Card/RetryButton");
        game.world.run(2);
        EXPECT_EQ(game.world.scene().name(), "GamePlay") << tap.how;
        EXPECT_EQ(game.store->getInt("LevelAttemptRate", -1), 2) << tap.how;
        press("Canvas/MainMenu/PlayButton");
        press("Canvas/GamePlay/GiveUpButton");
        game.runFor(1.1);
        press("Canvas/GameOver/Card/HomeButton");
        game.world.run(1);
        EXPECT_EQ(game.world.scene().name(), "SplashScene") << tap.how;
    }
}

TEST(SaveAreaFiter, FitsTheRectangleToTheSafeAreaOnce) {
    struct Case {
        glm::vec2 safeMin, safeMax;
        glm::vec2 anchorMin, anchorMax;
    };
    // Safe areas are in pixels with y counted down from the top, anchors are fractions with y
    // counted up from the bottom, so the two y values swap ends. In the second case the bottom
    // inset is 1280 - 1240 = 40, giving a lower anchor of 40/1280, and the top inset of 80 gives
    // an upper one of 1200/1280. In the third, x is 72/720 = 0.1 and 684/720 = 0.95.
    const Case cases[] = {
        {{0, 0}, {720, 1280}, {0, 0}, {1, 1}},                       // no notch: the whole screen
        {{0, 80}, {720, 1240}, {0, 40.0f / 1280}, {1, 1200.0f / 1280}},  // a notch above, a bar below
        {{72, 0}, {684, 1280}, {0.1f, 0}, {0.95f, 1}},              // landscape-style side insets
    };
    for (const auto& c : cases) {
        // A new world for each case, because the fit is made only once.
        acre_test::TestWorld world;
        auto& screen = world.runtime.services().emplace<engine::Screen>();
        screen.safeMin = c.safeMin;
        screen.safeMax = c.safeMax;
        engine::ScreenRect* rect = nullptr;
        world.load([&](engine::Scene& s) {
            auto& o = s.createObject("SafeArea");
            rect = &o.addComponent<engine::ScreenRect>();
            rect->stretch();
            o.addComponent<game::SaveAreaFiterScript>();
        });
        EXPECT_NEAR(rect->anchorMin.x, c.anchorMin.x, 1e-6f);
        EXPECT_NEAR(rect->anchorMin.y, c.anchorMin.y, 1e-6f);
        EXPECT_NEAR(rect->anchorMax.x, c.anchorMax.x, 1e-6f);
        EXPECT_NEAR(rect->anchorMax.y, c.anchorMax.y, 1e-6f);
        EXPECT_FALSE(rect->fitSafeArea) << "laid out in the whole screen, so the insets count once";
        screen.safeMin = {0, 0};
        world.run(2);
        EXPECT_NEAR(rect->anchorMin.y, c.anchorMin.y, 1e-6f) << "a later change is not followed";
    }
}

}  // namespace
