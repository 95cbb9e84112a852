/*
 * Checks that handlers a component adds through engine::Subscriptions follow its life: one set
 * leaves on disable and returns on enable, the other stays until destruction or unload. Two
 * listeners write what they hear into one shared list, so its order shows the order of the
 * handlers, while the sizes of two global events show how many are still subscribed.
 */
#include "engine/core/subscriptions.h"

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using acre_test::TestWorld;

std::vector<std::string> heard;
engine::Event<void(int)> pinged;
engine::Event<void()> ended;

// Listens while enabled, and to `ended` for its whole life; `extra` more handlers overflow the
// set's inline room.
class Listener : public engine::Component {
public:
    std::string name;
    int extra = 0;
    void onPing(int v) { heard.push_back(name + ":" + std::to_string(v)); }
    void onEnd() { heard.push_back(name + ":end"); }
    void onExtra(int) {}

protected:
    void onCreate() override { forLife_.add<&Listener::onEnd>(ended); }
    void onEnable() override {
        handlers_.add<&Listener::onPing>(pinged);
        for (int i = 0; i < extra; ++i) handlers_.add<&Listener::onExtra>(pinged);
    }
    void onDisable() override {
        // Still subscribed while its own hook runs.
        heard.push_back(name + ":disable with " + std::to_string(handlers_.size()));
    }

private:
    engine::Subscriptions handlers_{this};
    engine::Subscriptions forLife_{this, engine::Subscriptions::Until::Destroyed};
};

struct SubscriptionsTest : ::testing::Test {
    TestWorld w;
    Listener* a = nullptr;
    Listener* b = nullptr;
    void SetUp() override {
        heard.clear();
        w.load([this](engine::Scene& s) {
            a = &s.createObject("A").addComponent<Listener>();
            a->name = "a";
            b = &s.createObject("B").addComponent<Listener>();
            b->name = "b";
            // Set after addComponent() has returned, yet b ends up with 13 handlers: the tests
            // rely on onEnable() running after this callback.
            b->extra = 12;
        });
    }
    void TearDown() override {
        w.runtime.loadSceneNow("Test");  // a fresh copy: every handler of the old one is gone
        // The events are globals that outlive the world, so they are emptied for the next test's
        // counts.
        pinged.clearForTests();
        ended.clearForTests();
    }
};

TEST_F(SubscriptionsTest, HandlersLeaveOnDisableAndComeBackAtTheEndOnEnable) {
    // 1 handler from a and 1 + 12 from b.
    EXPECT_EQ(pinged.size(), 14u);
    a->setEnabled(false);
    EXPECT_EQ(pinged.size(), 13u);
    // a was first; now it sits behind b's 13 handlers, so b hears the ping before it.
    a->setEnabled(true);
    pinged.raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:disable with 1", "b:1", "a:1"})) << "re-added at the end";
    heard.clear();
    b->object().setActive(false);  // past the inline room, all of them go
    EXPECT_EQ(pinged.size(), 1u);
    ended.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"b:disable with 13", "a:end", "b:end"})) << "the lifelong set stays";
}

TEST_F(SubscriptionsTest, DestructionAndUnloadLeaveNoHandlerBehind) {
    w.scene().destroy(a->object());
    // A frame runs before the counts are read: 14 - 1 and 2 - 1 remain.
    w.frame();
    EXPECT_EQ(pinged.size(), 13u);
    EXPECT_EQ(ended.size(), 1u);
    w.runtime.loadSceneNow("Test");
    EXPECT_EQ(pinged.size(), 14u) << "the new scene's two listeners";
    EXPECT_EQ(ended.size(), 2u);
}

}  // namespace
