/*
 * Checks what happens to pointers and event handlers when the objects behind them are destroyed.
 * The fixture loads one scene with a Hud on one object and a Manager on another that also has a
 * child, and the tests destroy these in different orders. destroy only asks: the object goes at
 * the end of the next w.frame(), so checks on the outcome come after a frame.
 */
#include "engine/core/class_registry.h"
#include "engine/core/event.h"
#include "engine/core/subscriptions.h"
#include "engine/core/watch.h"
#include "helpers/log_capture.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using acre_test::TestWorld;

// Raises an event of its own, as the level frame's managers do.
struct Manager : engine::Component {
    engine::Event<void(int)> changed;
};

// Keeps a handler on a manager's event for as long as it lives, and declares what it points at.
struct Hud : engine::Component {
    engine::SceneObject* target = nullptr;
    std::vector<Manager*> managers;
    int heard = 0;
    void hear(int) { ++heard; }
    void keep(Manager& m) { handlers.add<&Hud::hear>(m.changed, m); }
    static void describe(engine::FieldList<Hud>& f) {
        f.field("target", &Hud::target);
        f.field("managers", &Hud::managers);
    }
    // Declared last, so it is destroyed first, while the Hud's other members still stand.
    engine::Subscriptions handlers{this, engine::Subscriptions::Until::Destroyed};
};

struct Lifetimes : ::testing::Test {
    Lifetimes() {
        engine::ComponentRegistry::shared().add<Hud>("LifetimeTestHud");
        engine::ComponentRegistry::shared().add<Manager>("LifetimeTestManager");
        w.load([this](engine::Scene& s) {
            hud = &s.createObject("Hud").addComponent<Hud>();
            auto& levels = s.createObject("Levels");
            manager = &levels.addComponent<Manager>();
            part = &s.createObject("Part", &levels);
        });
        // The flag sits on the scene itself, so it is set after the load that creates that scene.
        w.scene().checksReferences = true;
    }
    TestWorld w;
    Hud* hud = nullptr;
    Manager* manager = nullptr;
    engine::SceneObject* part = nullptr;
};

TEST_F(Lifetimes, AWatchReadsNullOnceItsTargetIsDestroyedOrItsSceneUnloads) {
    engine::SceneObject* const levelsObject = &manager->object();  // the manager goes first
    const engine::Watch<Manager> m(manager);
    const engine::Watch<engine::SceneObject> levels(levelsObject), p(part);
    const engine::Watch<Hud> h(hud);
    w.scene().destroy(*part);
    EXPECT_EQ(p.get(), part) << "destroyed at the end of the frame";
    w.frame();
    EXPECT_FALSE(p);
    // part is freed by now, so the watch may only compare the address and must not read through
    // it.
    EXPECT_TRUE(p.watches(part));
    w.scene().destroy(*manager);
    w.frame();
    EXPECT_FALSE(m);
    EXPECT_EQ(levels.get(), levelsObject) << "the object stays";
    w.add("Next", [](engine::Scene&) {});
    // Neither the Hud nor Levels was passed to destroy; unloading their scene alone must empty
    // these watches.
    w.runtime.loadSceneNow("Next");
    EXPECT_FALSE(h);
    EXPECT_FALSE(levels);
}

TEST_F(Lifetimes, AHandlerOnAnInstanceEventIsLetGoWithoutTouchingAnEventGoneFirst) {
    hud->keep(*manager);
    manager->changed.raise(1);
    EXPECT_EQ(hud->heard, 1);
    w.scene().destroy(manager->object());
    w.frame();
    // The manager's event is freed; the sanitizer build sees any touch of it here.
    w.scene().destroy(hud->object());
    w.frame();
    EXPECT_EQ(w.scene().find("Hud"), nullptr);
}

TEST_F(Lifetimes, WhileItsEventLivesTheHandlerIsRemovedWithItsHolder) {
    hud->keep(*manager);
    w.scene().destroy(hud->object());
    w.frame();
    manager->changed.raise(1);  // would reach the freed HUD
    EXPECT_EQ(manager->changed.size(), 0u);
}

TEST_F(Lifetimes, DestroyingWhatADeclaredFieldStillPointsAtIsReported) {
    hud->target = part;
    // The null at index 0 gets no report but still counts, so the manager is reported as
    // managers[1].
    hud->managers = {nullptr, manager};
    acre_test::LogCapture log;
    // Part is a child of Levels and goes with it, so target is reported too, with Levels named as
    // the cause.
    w.scene().destroy(manager->object());
    w.frame();
    EXPECT_EQ(log.errors(), (std::vector<std::string>{
                                "destroyed while still referenced: Hud: LifetimeTestHud.target -> Levels/Part (Levels goes)",
                                "destroyed while still referenced: Hud: LifetimeTestHud.managers[1] -> Levels "
                                "(LifetimeTestManager) (Levels goes)"}));
}

TEST_F(Lifetimes, NothingIsReportedWhenTheHoldersLetGoOrGoInTheSameFrame) {
    hud->target = part;
    acre_test::LogCapture log;
    // Levels is asked to go while the Hud still points at Part. No report may come, so the check
    // has to consider everything that goes in the frame, not the order of the calls.
    w.scene().destroy(manager->object());
    w.scene().destroy(hud->object());
    w.frame();
    hud = nullptr;
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
