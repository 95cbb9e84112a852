#include "engine/animation/animator.h"
#include "engine/animation/animator_data_reader.h"
#include "engine/core/scene_service.h"
#include "engine/core/service_registry.h"
#include "engine/tween/tween_service.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// A clip event at the start of every loop of a short clip.
constexpr const char* kTicking = R"({"layers": [{"name": "Base", "defaultState": "Tick", "states": [
    {"name": "Tick", "length": 0.05, "events": [{"time": 0.0, "function": "Tick"}]}]}]})";

// Marks each frame's per-frame step, hears the clip events, and starts an endless tween once
// created, which is when a scene's tween service comes to be.
class FrameProbe : public engine::Component {
public:
    Journal* journal = nullptr;
    bool tweens = false;
    FrameProbe() { receivesFrameCall = true; }
    bool onMessage(std::string_view message, int) override {
        journal->push_back(std::string(message));
        return true;
    }

protected:
    void onCreate() override {
        if (!tweens) return;
        engine::TweenService::of(scene()).value(
            object(), [] { return 0.0f; }, [this](float) { journal->push_back("tween"); }, 1.0f,
            engine::TweenSpec{.duration = 100.0f});
    }
    void onFrame() override { journal->push_back("frame"); }
};

// The first world's object order creates the animator service first, a scene that lists its
// tweening object first creates the tween service first; their frames run alike.
Journal playTicks(bool tweensFirst) {
    auto parsed = engine::readAnimatorData(kTicking, "Ticking", "test");
    EXPECT_TRUE(parsed.data) << parsed.error;
    Journal journal;
    acre_test::TestWorld w;
    w.load([&](engine::Scene& s) {
        auto tweener = [&] {
            auto& p = s.createObject("Tweener").addComponent<FrameProbe>();
            p.journal = &journal;
            p.tweens = true;
        };
        if (tweensFirst) tweener();
        auto& hero = s.createObject("Hero");
        hero.addComponent<engine::Animator>().setData(parsed.data);
        hero.addComponent<FrameProbe>().journal = &journal;
        if (!tweensFirst) tweener();
    });
    w.run(12);
    return journal;
}

TEST(FrameOrder, ClipEventsComeBeforeTweensWhicheverServiceCameFirst) {
    const Journal animatorFirst = playTicks(false), tweensFirst = playTicks(true);
    EXPECT_EQ(animatorFirst, tweensFirst);
    int ticks = 0;
    for (std::size_t i = 0; i + 1 < animatorFirst.size(); ++i)
        if (animatorFirst[i] == "Tick") {
            ++ticks;
            EXPECT_EQ(animatorFirst[i + 1], "tween") << "frame entry " << i;
        }
    EXPECT_GE(ticks, 3);
}

// A service added while the services are walked in frame order: one of a later phase is
// visited in the same walk, one of an earlier phase from the next, and none twice.
TEST(FrameOrder, ServicesAddedDuringTheWalkKeepTheirPhase) {
    struct Probe : engine::SceneService {
        Phase phase;
        std::string name;
        Journal* journal;
        std::function<void()> onVisit;
        Probe(Phase p, std::string n, Journal* j) : phase(p), name(std::move(n)), journal(j) {}
        Phase framePhase() const override { return phase; }
        void advance(double) override {
            journal->push_back(name);
            if (onVisit) std::exchange(onVisit, nullptr)();
        }
    };
    struct Early : Probe { using Probe::Probe; };
    struct Late : Probe { using Probe::Probe; };
    Journal journal;
    engine::SceneServices services;
    auto& tweens = services.emplace<Probe>(engine::SceneService::Phase::Tweens, "tweens", &journal);
    tweens.onVisit = [&] {
        services.emplace<Early>(engine::SceneService::Phase::Physics, "physics", &journal);
        services.emplace<Late>(engine::SceneService::Phase::Late, "late", &journal);
    };
    services.forEachInFrameOrder([](engine::SceneService& s) { s.advance(0.0); });
    services.forEachInFrameOrder([](engine::SceneService& s) { s.advance(0.0); });
    EXPECT_EQ(journal, (Journal{"tweens", "late", "physics", "tweens", "late"}));
}

}  // namespace
