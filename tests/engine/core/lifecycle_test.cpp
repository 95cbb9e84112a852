#include "engine/core/event.h"
#include "engine/core/subscriptions.h"
#include "helpers/log_capture.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

namespace {

using acre_test::FrameHook;
using acre_test::Journal;
using acre_test::LifecycleProbe;
using acre_test::TestWorld;
using Lines = std::vector<std::string>;

// Scene order: a (a1, a2) with child b; c inactive; d with a disabled component.
struct SmallScene {
    Journal journal;
    TestWorld world;
    LifecycleProbe *a1 = nullptr, *a2 = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;

    void load() {
        world.load([this](engine::Scene& s) {
            auto& a = s.createObject("a");
            a1 = &a.addComponent<LifecycleProbe>(journal, "a1");
            a2 = &a.addComponent<LifecycleProbe>(journal, "a2");
            b = &s.createObject("b", &a).addComponent<LifecycleProbe>(journal, "b");
            auto& co = s.createObject("c");
            co.setActive(false);
            c = &co.addComponent<LifecycleProbe>(journal, "c");
            d = &s.createObject("d").addComponent<LifecycleProbe>(journal, "d");
            d->setEnabled(false);
        });
    }
};

TEST(Lifecycle, LoadCreatesAndEnablesInSceneOrderThenStartsAllInTheSameOrderOnTheFirstFrame) {
    SmallScene s;
    s.load();
    EXPECT_EQ(s.journal.lines, (Lines{"a1.onCreate", "a1.onEnable", "a2.onCreate", "a2.onEnable", "b.onCreate",
                                      "b.onEnable", "d.onCreate"}));
    s.journal.clear();

    // The starts come before the first physics step and the first per-frame call.
    bool stepSeenStart = false;
    s.world.scene().createObject("hook").addComponent<FrameHook>().step = [&] {
        stepSeenStart = s.a1->started() && s.b->started();
    };
    s.journal.clear();
    s.world.frame(0.05);
    EXPECT_TRUE(stepSeenStart);
    EXPECT_EQ(s.journal.lines, (Lines{"a1.onStart", "a2.onStart", "b.onStart"}));
    s.journal.clear();
    s.world.run(3);
    EXPECT_TRUE(s.journal.lines.empty()) << "starts run once";
}

TEST(Lifecycle, ActivationAndComponentEnableRunEachHookOnlyWhenItsStateChanges) {
    SmallScene s;
    s.load();
    s.world.frame();
    s.journal.clear();
    auto& a = s.a1->object();
    auto& c = s.c->object();

    c.setActive(true);  // first activation creates it; its start waits for the next frame
    EXPECT_EQ(s.journal.lines, (Lines{"c.onCreate", "c.onEnable"}));
    s.world.frame();
    EXPECT_EQ(s.journal.only("onStart"), (Lines{"c.onStart"}));
    s.journal.clear();

    a.setActive(false);  // the child follows its parent
    EXPECT_EQ(s.journal.lines, (Lines{"a1.onDisable", "a2.onDisable", "b.onDisable"}));
    EXPECT_FALSE(s.b->isActiveAndEnabled());
    s.journal.clear();
    a.setActive(false);
    s.a2->setEnabled(false);  // while inactive: no hook now, and none at activation
    EXPECT_TRUE(s.journal.lines.empty());

    // A child switched off by its own flag stays off when its parent comes back.
    s.b->object().setActive(false);
    a.setActive(true);
    EXPECT_EQ(s.journal.lines, (Lines{"a1.onEnable"}));
    s.journal.clear();
    s.b->object().setActive(true);
    EXPECT_EQ(s.journal.lines, (Lines{"b.onEnable"}));
    s.journal.clear();

    s.a1->setEnabled(false);
    s.a1->setEnabled(false);
    s.a1->setEnabled(true);
    s.d->setEnabled(true);  // created at load while disabled: enabled now, started next frame
    s.world.frame();
    EXPECT_EQ(s.journal.lines, (Lines{"a1.onDisable", "a1.onEnable", "d.onEnable", "d.onStart"}));
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrameThenDisablesAndDestroysTheSubtree) {
    SmallScene s;
    s.load();
    s.world.frame();
    s.journal.clear();
    bool foundAfterDestroy = false;
    auto& hook = s.world.scene().createObject("hook").addComponent<FrameHook>();
    bool done = false;
    hook.frame = [&] {
        if (std::exchange(done, true)) return;
        s.world.scene().destroy(s.a1->object());
        s.world.scene().destroy(s.a1->object());  // asked twice, destroyed once
        foundAfterDestroy = s.world.scene().find("a/b") != nullptr;
        EXPECT_TRUE(s.journal.lines.empty());
    };
    s.world.frame();
    EXPECT_TRUE(foundAfterDestroy);
    EXPECT_EQ(s.journal.lines,
              (Lines{"a1.onDisable", "a2.onDisable", "b.onDisable", "a1.onDestroy", "a2.onDestroy", "b.onDestroy"}));
    EXPECT_EQ(s.world.scene().find("a"), nullptr);
    EXPECT_EQ(s.world.scene().objectCount(), 3u);  // c, d, hook

    // A single component: disabled if it was live, destroyed, and taken off its object.
    s.journal.clear();
    auto& d = s.d->object();
    s.world.scene().destroy(*s.d);
    s.world.scene().destroy(*s.c);  // never-created components get no onDestroy
    s.world.frame();
    EXPECT_EQ(s.journal.lines, (Lines{"d.onDestroy"}));
    EXPECT_TRUE(d.components().empty());
}

TEST(Lifecycle, UnloadDisablesEverythingBeforeDestroyingAnything) {
    SmallScene s;
    s.load();
    s.world.frame();
    s.journal.clear();
    s.world.add("Other", [](engine::Scene&) {});
    s.world.runtime.loadSceneNow("Other");
    EXPECT_EQ(s.journal.lines, (Lines{"a1.onDisable", "a2.onDisable", "b.onDisable", "a1.onDestroy", "a2.onDestroy",
                                      "b.onDestroy", "d.onDestroy"}));
}

// Subscribes to a shared event while it is live, the way every game component does.
engine::Event<void()> gTick;

class Ticker : public engine::Component {
public:
    int ticks = 0;
    std::function<void()> whenDisabled;
    void tick() { ++ticks; }

protected:
    void onEnable() override { handlers_.add<&Ticker::tick>(gTick); }
    void onDisable() override {
        if (whenDisabled) whenDisabled();
    }

    engine::Subscriptions handlers_{this};
};

// A hook that switches something on while its scene or subtree goes away must not leave a
// handler behind that points into freed components.
TEST(Lifecycle, NothingComesAliveWhileItsSceneOrSubtreeIsGoingAway) {
    {
        TestWorld w;
        engine::SceneObject* spare = nullptr;
        // The spare comes first, so the unload has already passed it when it is switched on.
        w.load([&](engine::Scene& s) {
            spare = &s.createObject("spare");
            spare->setActive(false);
            spare->addComponent<Ticker>();
            s.createObject("last").addComponent<Ticker>().whenDisabled = [&] { spare->setActive(true); };
        });
        w.frame();
        w.runtime.loadSceneNow("Test");  // unloads, then builds the same scene again
        w.scene().forEachComponent<Ticker>([](Ticker& t) { t.whenDisabled = nullptr; });
        EXPECT_EQ(gTick.size(), 1u) << "only the new scene's live Ticker";
    }
    EXPECT_TRUE(gTick.empty());

    TestWorld w;
    Ticker *parent = nullptr, *child = nullptr;
    w.load([&](engine::Scene& s) {
        auto& p = s.createObject("p");
        parent = &p.addComponent<Ticker>();
        child = &s.createObject("child", &p).addComponent<Ticker>();
    });
    child->whenDisabled = [&] { parent->setEnabled(true); };
    parent->setEnabled(false);
    w.scene().destroy(parent->object());
    w.frame();
    EXPECT_TRUE(gTick.empty());
}

// Each object's onEnable switches on the next root, so activations nest deeply while the
// outer ones still have children to visit.
constexpr int kDepth = 12;

TEST(Lifecycle, NestedActivationsFinishTheOuterSubtrees) {
    Journal journal;
    TestWorld w;
    std::vector<engine::SceneObject*> roots;
    w.load([&](engine::Scene& s) {
        for (int i = 0; i < kDepth; ++i) {
            auto& r = s.createObject("r" + std::to_string(i));
            r.setActive(false);
            auto& probe = r.addComponent<LifecycleProbe>(journal, "r" + std::to_string(i));
            s.createObject("k", &r).addComponent<LifecycleProbe>(journal, "k" + std::to_string(i));
            roots.push_back(&r);
            probe.whenEnabled = [&roots, i](LifecycleProbe&) {
                if (i + 1 < kDepth) roots[static_cast<std::size_t>(i) + 1]->setActive(true);
            };
        }
    });
    roots[0]->setActive(true);
    const auto enabled = journal.only("onEnable");
    ASSERT_EQ(enabled.size(), static_cast<std::size_t>(2 * kDepth));
    EXPECT_EQ(enabled.front(), "r0.onEnable");
    EXPECT_EQ(enabled.back(), "k0.onEnable") << "the outermost child is enabled last";
}

TEST(Lifecycle, DisabledComponentsKeepTheirRoutinesAndDeactivationStopsThem) {
    TestWorld w;
    LifecycleProbe* p = nullptr;
    w.load([&](engine::Scene& s) { p = &s.createObject("o").addComponent<LifecycleProbe>(); });
    int steps = 0;
    auto loop = [](int& n) -> engine::Routine {
        for (;;) {
            ++n;
            co_await engine::nextFrame();
        }
    };
    p->startRoutine("loop", loop(steps));
    p->setEnabled(false);
    w.run(3);
    EXPECT_EQ(steps, 4);
    p->object().setActive(false);
    w.run(3);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(w.scene().routines().count(p), 0u);

    // Started while its object is inactive, a routine would never be stopped: it is refused.
    acre_test::LogCapture log;
    EXPECT_FALSE(p->startRoutine("loop", loop(steps)));
    EXPECT_EQ(steps, 4);
    ASSERT_FALSE(log.messages.empty());
    EXPECT_NE(log.messages.back().second.find("inactive"), std::string::npos);
}

}  // namespace
