/*
 * Checks that switching an object on and off sends its bound calls to their targets, in order. A
 * recording component on the target writes each call into a journal, and a replaced log sink
 * collects the warnings.
 */
#include "engine/core/log.h"
#include "game/presentation/on_enable_disable.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Notes every operation delivered to it.
class Recorder : public engine::Component {
public:
    explicit Recorder(acre_test::Journal& j) : journal(&j) {}
    // Returning true tells the sender that the message was taken.
    bool onMessage(std::string_view message, int value) override {
        journal->add(std::string(message) + "(" + std::to_string(value) + ")");
        return true;
    }
    acre_test::Journal* journal;
};

TEST(OnEnableDisable, RunsTheBoundCallsInOrderOnEnableAndOnDisable) {
    acre_test::TestWorld world;
    acre_test::Journal journal;
    std::vector<std::string> warnings;
    // The sink writes to a local vector, so the previous one must be put back before the test
    // returns.
    auto previous = engine::log::setSink([&](engine::log::Level, std::string_view m) { warnings.emplace_back(m); });
    engine::SceneObject* relay = nullptr;
    world.load([&](engine::Scene& s) {
        auto& target = s.createObject("Target");
        target.addComponent<Recorder>(journal);
        relay = &s.createObject("Relay");
        // Switched off before the component is added, so that nothing is enabled until both lists
        // are filled.
        relay->setActive(false);
        auto& r = relay->addComponent<game::OnEnableDisable>();
        r.OnEnableAction = {{&target, "", "Open", 1}, {&target, "", "Glow", 2}, {nullptr, "", "Lost", 3}};
        r.OnDisableAction = {{&target, "", "Close", 4}, {&target, "OtherClass", "Skipped", 5}};
    });
    world.frame();
    relay->setActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Open(1)", "Glow(2)"}));
    journal.clear();
    relay->setActive(false);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Close(4)"})) << "a named class limits the call";
    EXPECT_EQ(warnings.size(), 1u) << "the call nobody took is reported";
    engine::log::setSink(previous);
}

}  // namespace
