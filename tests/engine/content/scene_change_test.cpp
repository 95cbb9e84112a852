/*
 * Checks how the runtime replaces one content scene with another: directly, over several frames,
 * and when the name is unknown. The fixture writes two JSON scenes, First and Second, each with
 * one Logger, and registers them with a fresh runtime. Loggers write their hooks into one shared
 * journal, which the tests compare with the expected order. The journal, Logger::tick and
 * Logger::Flag are static and outlive a test, so the fixture clears the journal and the test that
 * changes the other two puts them back.
 */
#include "content_test_classes.h"

#include "engine/content/asset_library.h"
#include "engine/content/content_scenes.h"
#include "engine/core/class_registry.h"
#include "engine/core/event.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/subscriptions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using content_test::TempContent;

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes its lifecycle into the journal; a class-wide event and flag, as the game's hub has.
class Logger : public engine::Component {
public:
    std::string Name;
    static inline engine::Event<void()> tick;
    static inline bool Flag = false;
    static void describe(engine::FieldList<Logger>& f) { f.field("Name", &Logger::Name); }
    void onTick() { journal().push_back("tick " + Name); }

protected:
    void onCreate() override { journal().push_back("create " + Name); }
    void onEnable() override { handlers_.add<&Logger::onTick>(tick); journal().push_back("enable " + Name); }
    void onDisable() override { journal().push_back("disable " + Name); }
    void onDestroy() override { journal().push_back("destroy " + Name); }

private:
    engine::Subscriptions handlers_{this};
};

struct Listener {
    int calls = 0;
    void hit() { ++calls; }
};

// With extra = 1200 the scene has 1201 objects: the one with the Logger, then o0 to o1199, which
// have a name and no components.
std::string scene(const std::string& name, int extra = 0) {
    std::string s = R"({"objects": [{"name": ")" + name + R"(", "components": [{"class": "Logger", "fields": {"Name": ")" +
                    name + R"("}}]})";
    for (int i = 0; i < extra; ++i) s += R"(, {"name": "o)" + std::to_string(i) + R"("})";
    return s + "]}";
}

class SceneChange : public ::testing::Test {
protected:
    SceneChange()
        : content({{"scenes/First.json", scene("First")}, {"scenes/Second.json", scene("Second", 1200)}}) {
        engine::ComponentRegistry::shared().add<Logger>("Logger");
        auto& assets = runtime.services().emplace<engine::AssetLibrary>(runtime);
        assets.load(content.dir());
        engine::registerContentScenes(runtime, assets);
        journal().clear();
    }
    // Declared before runtime, so the folder is written before the runtime exists and outlives it.
    TempContent content;
    engine::Runtime runtime;
};

TEST_F(SceneChange, OldSceneIsDisabledBeforeTheNewOneIsCreatedAndClassWideStateSurvives) {
    Listener outsider;
    Logger::tick.add<&Listener::hit>(&outsider);
    Logger::Flag = true;
    runtime.loadSceneNow("First");
    runtime.frame(1.0 / 60);
    runtime.loadScene("Second");
    runtime.frame(1.0 / 60);
    ASSERT_EQ(runtime.scene()->name(), "Second");
    EXPECT_EQ(journal(), (std::vector<std::string>{"create First", "enable First", "disable First", "destroy First",
                                                   "create Second", "enable Second"}));
    Logger::tick.raise();
    // The outsider subscribed before either scene was loaded, so its one call shows that the
    // change of scene did not clear the event.
    EXPECT_EQ(outsider.calls, 1);
    EXPECT_EQ(journal().back(), "tick Second");  // First's handler left with its scene
    EXPECT_TRUE(Logger::Flag);
    // The outsider lives on this test's stack and must leave the static event first, or a later
    // raise would call a dead object.
    Logger::tick.remove<&Listener::hit>(&outsider);
    Logger::Flag = false;
}

TEST_F(SceneChange, AsyncLoadRisesIsHeldAtNineTenthsAndKeepsTheOldSceneRunning) {
    runtime.loadSceneNow("First");
    auto load = runtime.loadSceneAsync("Second");
    load->activateWhenBuilt = false;
    std::vector<float> seen;
    // Built in steps until held at 0.9, then held there for a few frames more.
    for (int i = 0, held = 0; i < 200 && held < 3; ++i) {
        runtime.frame(1.0 / 60);
        // The third frame at 0.9 or above ends the loop; the limit of 200 ends it if the build
        // gets stuck.
        if (load->progress >= 0.9f) ++held;
        seen.push_back(load->progress);
        EXPECT_EQ(runtime.scene()->name(), "First");
    }
    EXPECT_FALSE(load->isDone);
    EXPECT_GT(seen.size(), 3u);
    EXPECT_GT(seen[0], 0.0f);
    EXPECT_LT(seen[0], 0.9f);  // a 1201-object scene takes several frames
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "create Second"), 0);

    load->activateWhenBuilt = true;
    runtime.frame(1.0 / 60);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(runtime.scene()->name(), "Second");
    EXPECT_EQ(runtime.scene()->objectCount(), 1201u);
}

TEST_F(SceneChange, UnknownNameFallsBackWithoutTouchingTheFileSystem) {
    runtime.fallbackScene = "First";
    // Joined to the scenes folder, this name would lead to the real Second.json; ending up in
    // First shows it was not followed as a path.
    runtime.loadSceneNow("../scenes/Second");
    EXPECT_EQ(runtime.scene()->name(), "First");
}

}  // namespace
