// The loading scene's bar follows the real build of the world: it rises over several frames.
#include "app/game_session.h"
#include "engine/core/scene.h"
#include "engine/ui/icon_image.h"
#include "game/core/loading.h"
#include "helpers/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Loads the Loading scene directly in an in-process session, with an empty save, and samples the
// bar after each frame until the world replaces the scene.
TEST(LoadingProgress, TheBarRisesThroughSeveralStepsBeforeTheWorldOpens) {
    acre_test::TempFolder dir;
    app::Options options;
    options.headless = true;
    options.saveDir = dir.path().string();
    app::GameSession session(options);
    engine::Runtime& runtime = session.runtime();
    runtime.loadSceneNow("Loading");
    std::vector<float> shown;
    // The cap of 600 frames, 10 seconds of game time, ends the loop if loading never finishes; the
    // scene name check below then fails.
    for (int frame = 0; frame < 600 && runtime.scene()->name() == "Loading"; ++frame) {
        runtime.frame(1.0 / 60.0);
        if (runtime.scene()->name() != "Loading") break;
        runtime.scene()->forEachComponent<game::Loading>([&](game::Loading& l) {
            // Only changes are recorded, so the count further down measures distinct steps of the
            // bar, not frames spent waiting at one value.
            if (l.FillBar && (shown.empty() || shown.back() != l.FillBar->fillAmount)) shown.push_back(l.FillBar->fillAmount);
        });
    }
    ASSERT_EQ(runtime.scene()->name(), "Tutorial");
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // Leaves out the empty bar and everything from 0.9 up, so a bar that jumps straight from 0 to
    // nearly full counts no steps.
    const auto between = std::count_if(shown.begin(), shown.end(), [](float f) { return f > 0.0f && f < 0.9f; });
    EXPECT_GE(between, 3) << "steps of the build shown on the bar";
}

}  // namespace
