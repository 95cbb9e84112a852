// The moment a world is finished, in the game's own worlds: nothing of it before the exit; at the
// exit, within the fade, the fanfare plays once, the banner pops to full size and the stars
// burst out to their places.
#include "engine/ui/screen_rect.h"
#include "game/core/game_controller_script.h"
#include "world_scene.h"

#include <gtest/gtest.h>

namespace {

TEST(WorldComplete, TheExitPlaysTheFanfareAndShowsTheBannerAndTheStarsWithinTheFade) {
    for (const char* name : {"Tutorial", "Orchard", "Highlands"}) {
        SCOPED_TRACE(name);
        acre_test::WorldScene w(name);
        w.runFor(1.0);
        const std::string at = "Canvas/FadePanel/WorldComplete";
        EXPECT_FALSE(w.at(at).activeInHierarchy());
        EXPECT_EQ(w.plays("world_complete"), 0);

        game::GameControllerScript::Instance->FadePanelActiveFunction();
        w.runFor(1.2);
        EXPECT_EQ(w.plays("world_complete"), 1);
        EXPECT_EQ(w.at(at + "/Banner").localScale, glm::vec3(1.0f));
        const auto* star = w.at(at + "/Burst/Star2").getComponent<engine::ScreenRect>();
        EXPECT_GT(star->anchoredPosition.y, 200.0f) << "the top star flew out above the banner";
        game::GameControllerScript::Instance->FadePanelActiveFunction();  // walked into the exit again
        w.runFor(0.5);
        EXPECT_EQ(w.plays("world_complete"), 1) << "once";
    }
}

}  // namespace
