// A phone's and a desktop's comings and goings, as SDL reports them to the window.
#include "engine/audio/audio.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/store/key_value_store.h"
#include "helpers/headless_window.h"
#include "helpers/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Window changes share one SDL type and differ in the window.event field, whereas the app events
// below are told apart by the type itself.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Builds a runtime with a store on disk, silent audio and a headless window, so that SDL events
// can be sent straight to the window. Members are destroyed in reverse order, so the temporary
// folder, declared first, outlives the runtime whose store has a file in it.
struct AppLifecycle : ::testing::Test {
    acre_test::TempFolder dir;
    engine::Runtime runtime;
    engine::KeyValueStore* store = nullptr;
    engine::Audio* audio = nullptr;
    std::unique_ptr<engine::Window> window;

    void SetUp() override {
        // The services go in before the window is made, as the window is built on this runtime.
        store = &runtime.services().emplace<engine::KeyValueStore>(dir / "save.sqlite");
        runtime.services().emplace<engine::Screen>();
        audio = &runtime.services().emplace<engine::Audio>(runtime.clock, engine::Audio::Output::Silent);
        std::string whyNot;
        window = acre_test::headlessWindow(runtime, whyNot);
        ACRE_SKIP_WITHOUT_GL(window, whyNot);
        runtime.registerScene("Empty", [](engine::Scene&) {});
        runtime.loadSceneNow("Empty");
    }
    // Lets go of the window while the runtime it was built on still exists. After a skipped setup
    // the pointer may be empty, which reset allows.
    void TearDown() override { window.reset(); }

    // A value written without a save is in the file only if the event made the store durable.
    bool savedBy(const SDL_Event& event, const std::string& key) {
        // The key must be new for each call: one saved earlier would still be in the file and make
        // the check pass without a save.
        store->setInt(key, 1);
        window->handleEvent(event);
        // A second store on the same file sees what has reached the disk, not what the first one
        // holds in memory.
        engine::KeyValueStore reader(dir / "save.sqlite");
        return reader.getInt(key) == 1;
    }
};

TEST_F(AppLifecycle, GoingAwayPausesGameAndSoundAndSavesComingBackResumes) {
    struct Case { const char* name; SDL_Event away, back; };
    const Case cases[] = {
        {"focus", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
        {"minimise", windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
        {"phone background", appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)},
    };
    // The cases share one runtime, so each must leave it resumed for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(savedBy(c.away, std::string("away by ") + c.name));
        EXPECT_TRUE(runtime.paused());
        EXPECT_TRUE(audio->silent()->paused());
        const double gameTime = runtime.clock.time;
        for (int i = 0; i < 10; ++i) runtime.frame(1.0 / 60);
        // Compared exactly, since ten frames while paused may not add even a rounding error to the
        // clock.
        EXPECT_EQ(runtime.clock.time, gameTime);
        window->handleEvent(c.back);
        EXPECT_FALSE(runtime.paused());
        EXPECT_FALSE(audio->silent()->paused());
        runtime.frame(1.0 / 60);
        // The first frame after coming back adds its own length and nothing for the time away.
        EXPECT_NEAR(runtime.clock.time, gameTime + 1.0 / 60, 1e-12) << "no jump";
    }
}

TEST_F(AppLifecycle, LowMemorySavesAndTerminatingSavesAndQuits) {
    EXPECT_TRUE(savedBy(appEvent(SDL_APP_LOWMEMORY), "before low memory"));
    EXPECT_FALSE(runtime.paused()) << "low memory alone does not stop the game";
    EXPECT_FALSE(runtime.quitRequested());
    // Terminating comes last because its quit request stays set, which would spoil the check above
    // that low memory does not ask to quit.
    EXPECT_TRUE(savedBy(appEvent(SDL_APP_TERMINATING), "before the end"));
    EXPECT_TRUE(runtime.quitRequested());
}

}  // namespace
