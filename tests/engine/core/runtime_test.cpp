/*
 * Tests the frame loop and scene switching by driving time by hand with w.frame and w.run.
 * Services and hook components write to a journal or to counters in the test body, which are
 * compared afterwards. Loads and destruction asked for during a frame take effect at its end, and
 * several tests depend on that. Others cover fixed-length physics steps, messages sent by name and
 * the paused state.
 */
#include "helpers/log_capture.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using acre_test::FrameHook;
using acre_test::Journal;
using acre_test::LifecycleProbe;
using acre_test::TestWorld;
using Lines = std::vector<std::string>;

// Each hears every hook its registry promises.
struct ProcessRecorder : engine::ProcessService {
    ProcessRecorder(Journal& j, std::string n) : journal(&j), name(std::move(n)) {}
    Journal* journal;
    std::string name;
    void beginFrame() override { journal->add(name + ".beginFrame"); }
    void draw() override { journal->add(name + ".draw"); }
    void sceneUnloading(engine::Scene& s) override { journal->add(name + ".unloading " + s.name()); }
    void sceneLoaded(engine::Scene& s) override { journal->add(name + ".loaded " + s.name()); }
    void objectDestroyed(engine::SceneObject& o) override { journal->add(name + ".destroyed " + o.name); }
    void appPaused(bool paused) override { journal->add(name + (paused ? ".paused" : ".resumed")); }
    void lowMemory() override { journal->add(name + ".lowMemory"); }
};

struct SceneRecorder : engine::SceneService {
    SceneRecorder(Journal& j, std::string n) : journal(&j), name(std::move(n)) {}
    Journal* journal;
    std::string name;
    // to_string gives six decimals, so the first four characters turn 0.020000 into "0.02" and
    // keep the expected lines short.
    void physicsStep(double dt) override { journal->add(name + ".physicsStep " + std::to_string(dt).substr(0, 4)); }
    void advance(double) override { journal->add(name + ".advance"); }
    void objectDestroyed(engine::SceneObject& o) override { journal->add(name + ".destroyed " + o.name); }
};

TEST(Runtime, AFrameRunsItsStepsInOrder) {
    // Declared before the world and so destroyed after it: the recorders keep a pointer to the
    // journal and may still be called while the world is torn down.
    Journal j;
    TestWorld w;
    w.runtime.services().emplace<ProcessRecorder>(j, "process");
    w.add("Next", [&](engine::Scene& s) { s.services().emplace<SceneRecorder>(j, "next"); });
    LifecycleProbe* doomed = nullptr;
    w.load([&](engine::Scene& s) {
        s.services().emplace<SceneRecorder>(j, "scene");
        auto& hook = s.createObject("hook").addComponent<FrameHook>();
        // The same clock field is read in both hooks: during a physics step it holds the step
        // length, in the frame hook the whole frame's length.
        hook.step = [&] { j.add("step dt " + std::to_string(w.runtime.clock.deltaTime).substr(0, 4)); };
        hook.frame = [&] { j.add("frame dt " + std::to_string(w.runtime.clock.deltaTime).substr(0, 4)); };
        doomed = &s.createObject("doomed").addComponent<LifecycleProbe>(j, "doomed");
        s.createObject("part", &doomed->object());
    });
    // The journal comes in as a parameter because a coroutine copies its parameters into its own
    // frame, while a capture would stay behind in the lambda object.
    auto mark = [](Journal& jj) -> engine::Routine {
        co_await engine::nextFrame();
        jj.add("routine");
    };
    doomed->startRoutine(mark(j));
    // Both the destruction and the load are asked for before the frame, yet doomed still gets its
    // onStart and its routine still resumes, because both requests wait for the end of the frame.
    w.scene().destroy(doomed->object());
    w.runtime.loadScene("Next");
    // Drops what loading the scene logged, so the list below begins with the frame itself.
    j.clear();

    w.frame(0.05);  // two steps of 0.02
    // For each destroyed object the scene's service hears before the process's, and the parent
    // before its child. The hook object goes with the unload and gets no destroyed line. Drawing
    // comes after the switch, so this frame already shows Next.
    EXPECT_EQ(j.lines, (Lines{"process.beginFrame", "doomed.onStart", "step dt 0.02", "scene.physicsStep 0.02",
                              "step dt 0.02", "scene.physicsStep 0.02", "frame dt 0.05", "routine", "scene.advance",
                              "doomed.onDisable", "doomed.onDestroy", "scene.destroyed doomed", "process.destroyed doomed",
                              "scene.destroyed part", "process.destroyed part", "process.unloading Test",
                              "process.loaded Next", "process.draw"}));

    j.clear();
    w.runtime.setPaused(true);
    w.runtime.setPaused(false);
    w.runtime.lowMemory();
    EXPECT_EQ(j.lines, (Lines{"process.paused", "process.resumed", "process.lowMemory"}));
}

// Each check counts steps through the hook, which captures the local counter by reference, so
// resetting steps to 0 starts a new count without reloading the scene.
TEST(Runtime, PhysicsStepsFollowAccumulatedTimeAtAFixedLength) {
    TestWorld w;
    int steps = 0;
    w.load([&](engine::Scene& s) { s.createObject("hook").addComponent<FrameHook>().step = [&] { ++steps; }; });
    // 0.02 s steps under 1/60 s frames: 5 steps every 6 frames, at no frame more than one.
    for (int frame = 1; frame <= 600; ++frame) {
        const int before = steps;
        w.frame();
        ASSERT_LE(steps - before, 1) << "frame " << frame;
        // Integer division gives the whole steps due: frame 1 gives 5/6 = 0, frame 2 gives 10/6 =
        // 1, frame 6 gives 30/6 = 5. Every sixth frame ends exactly on a step, so a rounding loss
        // in the accumulated time would show here as a missing step.
        ASSERT_EQ(steps, frame * 5 / 6) << "frame " << frame;
    }
    EXPECT_EQ(w.runtime.clock.physicsSteps, 500u);

    // A long frame is capped, so a stall does not turn into a burst of steps.
    steps = 0;
    w.frame(5.0);
    // Uncapped, five seconds would give 250 steps. The quotient is rounded because 0.02 has no
    // exact binary form and a plain cast could drop one step.
    EXPECT_EQ(steps, static_cast<int>(std::lround(w.runtime.maxFrameTime / 0.02)));

    // Time scale multiplies the time that feeds the steps.
    steps = 0;
    w.runtime.clock.timeScale = 0.5;
    // 120 frames of 1/60 s are 2 s; at half speed that feeds 1 s to the physics, which is 50 steps
    // of 0.02 s.
    w.run(120);
    EXPECT_EQ(steps, 50);
    w.runtime.clock.timeScale = 0.0;
    w.run(10);
    EXPECT_EQ(steps, 50);
}

TEST(Runtime, ALoadAskedDuringAFrameWaitsForItsEndAndUnknownNamesFallBack) {
    TestWorld w;
    w.runtime.fallbackScene = "Tutorial";
    w.add("Tutorial", [](engine::Scene& s) { s.createObject("tutorial"); });
    w.add("Other", [](engine::Scene& s) { s.createObject("other"); });
    int framesAfterLoad = 0;
    w.load([&](engine::Scene& s) {
        auto& hook = s.createObject("hook").addComponent<FrameHook>();
        hook.frame = [&, &self = hook] {
            // If this switched at once, the hook and the very lambda being run would be destroyed
            // under the lines that follow.
            w.runtime.loadSceneNow("Other");
            // Still this scene, still running: the load happens at the end of the frame.
            self.object().name = "still here";
            ++framesAfterLoad;
        };
    });
    w.frame();
    EXPECT_EQ(framesAfterLoad, 1);
    EXPECT_EQ(w.scene().name(), "Other");

    // Asked while a scene is being switched in, the load waits too.
    w.add("Bounce", [&](engine::Scene& s) {
        // The callback fires while Bounce is still being loaded, so a nested switch would tear
        // down a scene that is only partly in place. The load call must return with Bounce
        // current, and the next frame brings Other.
        s.createObject("bouncer").addComponent<LifecycleProbe>().whenEnabled = [&](LifecycleProbe&) {
            w.runtime.loadSceneNow("Other");
        };
    });
    w.runtime.loadSceneNow("Bounce");
    EXPECT_EQ(w.scene().name(), "Bounce");
    EXPECT_NE(w.scene().find("bouncer"), nullptr);
    w.frame();
    EXPECT_EQ(w.scene().name(), "Other");

    // A builder that throws (a damaged scene file) leaves the runtime able to load at once.
    w.add("Broken", [](engine::Scene&) { throw std::runtime_error("Broken.json: bad field"); });
    EXPECT_THROW(w.runtime.loadSceneNow("Broken"), std::runtime_error);
    // No frame runs between this call and the check. If the failed load left the runtime marked as
    // loading, this one would be put off and the name would not be Other yet.
    w.runtime.loadSceneNow("Other");
    EXPECT_EQ(w.scene().name(), "Other");

    acre_test::LogCapture log;
    // The name matches no added scene, so the fallback is loaded at the end of the frame and the
    // last logged message says why.
    w.runtime.loadScene("../../etc/passwd");
    w.frame();
    EXPECT_EQ(w.scene().name(), "Tutorial");
    ASSERT_FALSE(log.messages.empty());
    EXPECT_NE(log.messages.back().second.find("unknown scene"), std::string::npos);
}

TEST(Runtime, AnAsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    TestWorld w;
    w.add("Far", [](engine::Scene& s) { s.createObject("far"); });
    w.load([](engine::Scene& s) { s.createObject("near"); });
    auto load = w.runtime.loadSceneAsync("Far");
    // Must be cleared before the first frame runs, or the scene could be switched in as soon as it
    // is built.
    load->activateWhenBuilt = false;
    w.run(5);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    // Until activation the old scene stays current, even though the new one is already waiting.
    EXPECT_NE(w.scene().find("near"), nullptr);
    load->activateWhenBuilt = true;
    w.frame();
    EXPECT_TRUE(load->isDone);
    EXPECT_NE(w.scene().find("far"), nullptr);
}

class Receiver : public engine::Component {
public:
    explicit Receiver(std::string takes = "") : takes_(std::move(takes)) {}
    std::vector<int> got;
    // The return value tells the sender whether the message was taken; sendMessage adds these up,
    // so a component that returns false is not counted.
    bool onMessage(std::string_view message, int value) override {
        if (message != takes_) return false;
        got.push_back(value);
        return true;
    }

private:
    std::string takes_;
};

TEST(Runtime, AMessageByNameReachesEveryComponentOfTheObjectThatReceivesIt) {
    TestWorld w;
    Receiver *hit1 = nullptr, *hit2 = nullptr, *level = nullptr, *child = nullptr;
    w.load([&](engine::Scene& s) {
        auto& o = s.createObject("target");
        hit1 = &o.addComponent<Receiver>("GetHit");
        level = &o.addComponent<Receiver>("GetWeaponLevel");
        hit2 = &o.addComponent<Receiver>("GetHit");
        child = &s.createObject("child", &o).addComponent<Receiver>("GetHit");
    });
    hit2->setEnabled(false);  // a receiver of a disabled component still gets it
    // Two of the three components on the target take this name. The child would take it too, but
    // is not asked, so the count is 2 and not 3.
    EXPECT_EQ(w.find("target").sendMessage("GetHit", 7), 2);
    EXPECT_EQ(w.find("target").sendMessage("Nobody", 1), 0);
    EXPECT_EQ(hit1->got, std::vector<int>{7});
    EXPECT_EQ(hit2->got, std::vector<int>{7});
    EXPECT_TRUE(level->got.empty());
    EXPECT_TRUE(child->got.empty()) << "children are not the target";
}

}  // namespace

namespace {

TEST(Runtime, InTheBackgroundTheGameStandsStillAndGoesOnWithoutAJump) {
    TestWorld w;
    struct PauseLog : engine::ProcessService {
        std::vector<bool> heard;
        int frames = 0;
        void appPaused(bool paused) override { heard.push_back(paused); }
        void beginFrame() override { ++frames; }
    };
    auto& log = w.runtime.services().emplace<PauseLog>();
    int steps = 0, frames = 0;
    double lastDelta = -1.0;
    bool waited = false;
    w.load([&](engine::Scene& s) {
        auto& hook = s.createObject("hook").addComponent<FrameHook>();
        hook.step = [&] { ++steps; };
        hook.frame = [&] { ++frames, lastDelta = w.runtime.clock.deltaTime; };
        // The lambda is a temporary that is gone after this statement while the routine still
        // waits, so done is passed as a parameter; a capture would be read from a dead object.
        hook.startRoutine([](bool& done) -> engine::Routine {
            co_await engine::waitSeconds(0.5);
            done = true;
        }(waited));
    });
    w.frame(0.1);
    const double gameTime = w.runtime.clock.time;
    const int stepsBefore = steps, framesBefore = frames;

    w.runtime.setPaused(true);
    w.runtime.setPaused(true);  // told twice, heard once
    // Sixty paused frames of 0.1 s are the 6 s away. With the first frame that makes 6.1 s of
    // unscaled time and 61 beginFrame calls, while the scaled clock stays at its value from before
    // the pause.
    for (int i = 0; i < 60; ++i) w.frame(0.1);
    EXPECT_EQ(w.runtime.clock.time, gameTime) << "the game's time stands";
    EXPECT_EQ(steps, stepsBefore);
    EXPECT_EQ(frames, framesBefore);
    EXPECT_FALSE(waited) << "six seconds away do not end a half-second wait";
    EXPECT_NEAR(w.runtime.clock.unscaledTime, 6.1, 1e-9) << "the run's own time goes on";
    EXPECT_EQ(log.frames, 61) << "input is still read";

    w.runtime.setPaused(false);
    w.frame(0.1);
    EXPECT_DOUBLE_EQ(lastDelta, 0.1) << "no jump on the way back";
    EXPECT_NEAR(w.runtime.clock.time, gameTime + 0.1, 1e-9);
    EXPECT_EQ(log.heard, (std::vector<bool>{true, false}));
    // With the frame before the pause and the one after it, these four bring game time to 0.6 s,
    // one frame past the half-second wait.
    for (int i = 0; i < 4; ++i) w.frame(0.1);
    EXPECT_TRUE(waited);
}

}  // namespace
