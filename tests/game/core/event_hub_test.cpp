/*
 * Tests the global events that scripts use to reach each other: who raises them, who receives
 * them, and what happens when handlers come and go. The events are static, so they outlive a scene
 * and are shared by all tests here; components subscribe when enabled and must be gone from them
 * once their world is destroyed, which the fixture checks after each test. The small components
 * below record their calls, so a test can compare counts after running frames or raising an event
 * by hand. The last test turns to static flags, which also live on between scenes.
 */
#include "game/core/delegate_script.h"
#include "game/core/static_variable_script.h"
#include "game/core/update_script.h"
#include "helpers/test_world.h"
#include "engine/core/subscriptions.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using acre_test::TestWorld;
using game::DelegateScript;
using game::UpdateScript;

// Follows the subscription contract: handlers while enabled, none otherwise.
class Listener : public engine::Component {
public:
    int frames = 0, steps = 0;
    // Runs inside the handler, which lets a test change subscriptions while the event is being
    // raised.
    std::function<void(Listener&)> onStep;

    void UpdateFunction() { ++frames; }
    void FixedUpdateFunction() {
        ++steps;
        if (onStep) onStep(*this);
    }

protected:
    // Nothing here unsubscribes by hand: `handlers_` is tied to this component and gives the
    // handlers up when it is disabled.
    void onEnable() override {
        handlers_.add<&Listener::UpdateFunction>(DelegateScript::updatefunction);
        handlers_.add<&Listener::FixedUpdateFunction>(DelegateScript::fixedupdatefunction);
    }

private:
    engine::Subscriptions handlers_{this};
};

class EventHub : public ::testing::Test {
protected:
    void TearDown() override {
        // The world has to go first, since its components are what keep the events filled.
        world.reset();
        EXPECT_TRUE(DelegateScript::updatefunction.empty()) << "a handler outlived its scene";
        EXPECT_TRUE(DelegateScript::fixedupdatefunction.empty());
        EXPECT_TRUE(DelegateScript::getresourcescollect.empty());
        EXPECT_TRUE(DelegateScript::resourceshitaudiosource.empty());
    }
    // A scene with `drivers` frame drivers and `listeners` listeners, in that order.
    std::vector<Listener*> load(int drivers, int listeners) {
        world = std::make_unique<TestWorld>();
        std::vector<Listener*> out;
        world->load([&](engine::Scene& s) {
            for (int i = 0; i < drivers; ++i) s.createObject("driver").addComponent<UpdateScript>();
            for (int i = 0; i < listeners; ++i) out.push_back(&s.createObject("l").addComponent<Listener>());
        });
        return out;
    }
    std::unique_ptr<TestWorld> world;
};

TEST_F(EventHub, TheFrameDriverRaisesTheFrameEventPerFrameAndTheStepEventPerPhysicsStep) {
    // Sixty frames hold 50 physics steps. Events are raised once per driver, so two drivers give
    // 120 and 100 calls, and without a driver a listener hears nothing.
    for (int drivers : {0, 1, 2}) {
        auto l = load(drivers, 1);
        world->run(60);
        EXPECT_EQ(l[0]->frames, 60 * drivers) << drivers << " drivers";
        EXPECT_EQ(l[0]->steps, 50 * drivers) << drivers << " drivers";
    }
}

TEST_F(EventHub, TheFrameDriverHoldsItsEmptyCollectHandlerOnlyWhileEnabled) {
    load(1, 0);
    auto* driver = world->scene().find("driver")->getComponent<UpdateScript>();
    // There are no listeners in this scene, so the one handler is the driver's own.
    EXPECT_EQ(DelegateScript::getresourcescollect.size(), 1u);
    DelegateScript::getresourcescollect.raise(3, false, 0);
    driver->setEnabled(false);
    EXPECT_TRUE(DelegateScript::getresourcescollect.empty());
    driver->setEnabled(true);
    // Destroys it while enabled, so that the handler is taken off on disabling and the second
    // removal finds nothing to remove.
    world->scene().destroy(driver->object());  // disable, then the destroy hook removes it once more
    world->frame();
    EXPECT_TRUE(DelegateScript::getresourcescollect.empty());
}

TEST_F(EventHub, PausingStopsTheFrameDriversOwnRoutinesOnly) {
    load(1, 1);
    auto* driver = world->scene().find("driver")->getComponent<UpdateScript>();
    Listener* other = world->scene().find("l")->getComponent<Listener>();
    int driverTicks = 0, otherTicks = 0;
    // The coroutine keeps a reference to the counter, which must stay alive while frames run. It
    // counts after resuming, so starting it adds nothing until the next frame.
    auto loop = [](int& n) -> engine::Routine {
        for (;;) {
            co_await engine::nextFrame();
            ++n;
        }
    };
    driver->startRoutine(loop(driverTicks));
    other->startRoutine(loop(otherTicks));
    world->run(2);
    world->runtime.setPaused(false);  // resuming does nothing
    world->run(1);
    EXPECT_EQ(driverTicks, 3);
    world->runtime.setPaused(true);
    world->run(2);
    EXPECT_EQ(otherTicks, 3) << "nothing runs in the background";
    world->runtime.setPaused(false);
    // Both loops would go on from 3 if pausing merely held them; the driver's stays at 3 because
    // it was ended, while the other counts two more.
    world->run(2);
    EXPECT_EQ(driverTicks, 3) << "the driver's own were stopped for good";
    EXPECT_EQ(otherTicks, 5);
}

TEST_F(EventHub, ChangesMadeByHandlersDuringARaiseTakeEffectFromTheNextRaise) {
    auto l = load(1, 4);
    world->frame();  // starts everything
    Listener &first = *l[0], &self = *l[1], &late = *l[2], &flicker = *l[3];
    late.setEnabled(false);
    flicker.setEnabled(false);
    // Enabling again subscribes it anew, behind `self`. The order is now `first`, `self`,
    // `flicker`, so a handler stands after the one that leaves during the raise.
    flicker.setEnabled(true);  // disabled and enabled again: still one handler

    // One step: the first handler enables `late`; `self` disables itself mid-raise.
    bool once = false;
    first.onStep = [&](Listener&) {
        if (!std::exchange(once, true)) late.setEnabled(true);
    };
    self.onStep = [](Listener& me) { me.setEnabled(false); };
    // The frame above may already have made a step, so the checks compare with these counts rather
    // than with zero.
    const int before[] = {first.steps, self.steps, late.steps, flicker.steps};
    // Raised by hand, because a frame could hold no physics step or go through the driver's other
    // work.
    DelegateScript::fixedupdatefunction.raise();
    EXPECT_EQ(first.steps - before[0], 1);
    EXPECT_EQ(self.steps - before[1], 1);
    EXPECT_EQ(late.steps - before[2], 0) << "enabled during the raise: first called on the next";
    EXPECT_EQ(flicker.steps - before[3], 1) << "handlers after the one that left still run, once";

    DelegateScript::fixedupdatefunction.raise();
    EXPECT_EQ(first.steps - before[0], 2);
    EXPECT_EQ(self.steps - before[1], 1) << "disabled: not called from the next raise on";
    EXPECT_EQ(late.steps - before[2], 1);
    EXPECT_EQ(flicker.steps - before[3], 2);
}

// A sound router: hands out the next source of its pool.
class Router : public engine::Component {
public:
    int hits = 0;
    std::array<char, 3> pool{};  // stands in for the router's audio sources, never used as one
    engine::AudioSource* slot(int i) { return reinterpret_cast<engine::AudioSource*>(&pool[static_cast<std::size_t>(i)]); }
    // Goes round the pool: calls give slots 0, 1, 2 and then 0 again.
    engine::AudioSource* GetResourcesHitAudioSource() { return slot(hits++ % 3); }

protected:
    void onEnable() override { handlers_.add<&Router::GetResourcesHitAudioSource>(DelegateScript::resourceshitaudiosource); }

private:
    engine::Subscriptions handlers_{this};
};

TEST_F(EventHub, WithTwoSoundRoutersBothAdvanceAndTheLastEnabledOneChoosesTheSource) {
    world = std::make_unique<TestWorld>();
    // No scene is loaded yet, so the event has no handlers and returns an empty result.
    EXPECT_EQ(DelegateScript::resourceshitaudiosource.raise(), nullptr) << "no router: no sound";
    Router *a = nullptr, *b = nullptr;
    world->load([&](engine::Scene& s) {
        a = &s.createObject("a").addComponent<Router>();
        b = &s.createObject("b").addComponent<Router>();
    });
    // Both routers are called and both use up a slot, but the result is that of the handler called
    // last, which is `b` as it was enabled second.
    EXPECT_EQ(DelegateScript::resourceshitaudiosource.raise(), b->slot(0));
    EXPECT_EQ(DelegateScript::resourceshitaudiosource.raise(), b->slot(1));
    EXPECT_EQ(a->hits, 2);
    a->setEnabled(false);
    a->setEnabled(true);  // now a is the last one enabled
    // Both had two hits before this raise, so `a` hands out slot 2, and `b` moves on to three
    // although its answer is dropped.
    EXPECT_EQ(DelegateScript::resourceshitaudiosource.raise(), a->slot(2));
    EXPECT_EQ(b->hits, 3);
}

TEST_F(EventHub, TheHealthFlagSurvivesSceneLoadsWhileTheCaveFlagsResetWhereAHolderIsCreated) {
    world = std::make_unique<TestWorld>();
    world->add("Plain", [](engine::Scene& s) { s.createObject("driver").addComponent<UpdateScript>(); });
    world->add("Cave", [](engine::Scene& s) {
        s.createObject("flags").addComponent<game::StaticVariableScript>();
        auto& later = s.createObject("later");
        // Made inactive before the component is added, so that the holder is not created along
        // with the scene.
        later.setActive(false);
        later.addComponent<game::StaticVariableScript>();
    });
    world->runtime.loadSceneNow("Plain");
    UpdateScript::HealthDectectCheck = false;
    game::StaticVariableScript::CaveWallDestroy = true;
    game::StaticVariableScript::CaveActiveCheck = true;
    // Loads the same scene once more, with a new driver, to show that creating one leaves the
    // flags as they were.
    world->runtime.loadSceneNow("Plain");
    world->run(3);
    EXPECT_FALSE(UpdateScript::HealthDectectCheck) << "kept from the previous world";
    EXPECT_TRUE(game::StaticVariableScript::CaveWallDestroy) << "no holder in this scene";

    world->runtime.loadSceneNow("Cave");
    EXPECT_FALSE(game::StaticVariableScript::CaveWallDestroy);
    EXPECT_FALSE(game::StaticVariableScript::CaveActiveCheck);
    EXPECT_FALSE(UpdateScript::HealthDectectCheck);

    // The second holder is created at its first activation, and clears them then.
    game::StaticVariableScript::CaveWallDestroy = true;
    world->run(2);
    EXPECT_TRUE(game::StaticVariableScript::CaveWallDestroy);
    // The object called "later" was made last, so it is the last root.
    world->scene().roots().back()->setActive(true);
    EXPECT_FALSE(game::StaticVariableScript::CaveWallDestroy);
    // The flag is static and nothing above resets it, so it is put back for the tests that run
    // afterwards.
    UpdateScript::HealthDectectCheck = true;
}

}  // namespace
