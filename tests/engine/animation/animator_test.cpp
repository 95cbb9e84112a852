/*
 * Exercises Animator on one object whose Recorder component receives the events as messages. SetUp
 * parses the JSON below, builds a scene with both components and raises the frame time limit. Each
 * test then plays states, advances the world by chosen frame lengths and compares the calls
 * collected since the last take(). Times are fractions of the current clip: a frame adds seconds
 * times speed divided by length. Most lengths and steps are binary fractions, so events are hit
 * exactly.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animator_data_reader.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Events are listed out of time order on purpose: the reader must sort them.
constexpr const char* kData = R"({
  "parameters": {"Speed": 1.0},
  "layers": [
    {"name": "Base", "defaultState": "Idle", "states": [
      {"name": "Idle", "length": 1.0},
      {"name": "Run", "length": 0.5,
       "events": [{"time": 0.5, "function": "StepB"}, {"time": 0.0, "function": "StepA", "int": 7}]},
      {"name": "Jump", "length": 0.5, "loop": false, "next": "Land",
       "events": [{"time": 1.0, "function": "JumpEnd"}]},
      {"name": "Land", "length": 0.25, "loop": false, "events": [{"time": 0.0, "function": "Landed"}]}
    ]},
    {"name": "Attack", "weight": 0, "defaultState": "Rest", "states": [
      {"name": "Rest", "length": 1.0},
      {"name": "Swing", "length": 1.0, "speedParameter": "Speed",
       "events": [{"time": 0.5, "function": "Hit"}, {"time": 0.875, "function": "SwingEnd"}]}
    ]}
  ],
  "clipSets": {"Slow": {"Run": {"length": 1.0, "events": [{"time": 0.25, "function": "SlowStep"}]}}}
})";

// Records every message its object receives, with the state and time the animator shows then.
class Recorder : public engine::Component {
public:
    engine::Animator* animator = nullptr;
    std::vector<std::string> calls;
    // Runs after the message has been recorded, letting a test change the animator in the middle
    // of event delivery.
    std::function<void(std::string_view)> hook;

    // A value other than 0 is appended after a colon: StepA with "int": 7 is recorded as
    // "StepA:7", while StepB, which gives none, stays "StepB".
    bool onMessage(std::string_view message, int value) override {
        std::string line(message);
        if (value != 0) line += ":" + std::to_string(value);
        calls.push_back(line);
        if (hook) hook(message);
        return true;
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto result = engine::readAnimatorData(kData, "Test", "Test.json");
        ASSERT_TRUE(result.data) << result.error;
        world.runtime.maxFrameTime = 10.0;  // lets a test take one big frame
        // The data is captured by value because result is local to SetUp. setData runs while the
        // scene is built, before the first frame.
        world.load([&, data = result.data](engine::Scene& s) {
            auto& hero = s.createObject("Hero");
            anim = &hero.addComponent<engine::Animator>();
            anim->setData(data);
            rec = &hero.addComponent<Recorder>();
        });
    }
    // Returns the calls and empties the list in one step, so each check sees only what arrived
    // since the previous one.
    std::vector<std::string> take() { return std::exchange(rec->calls, {}); }

    acre_test::TestWorld world;
    // Both pointers refer to components owned by the scene inside world; the fixture does not
    // delete them.
    engine::Animator* anim = nullptr;
    Recorder* rec = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(AnimatorTest, StartsInDefaultStatesWithFileWeightsAndParameters) {
    EXPECT_EQ(anim->layerCount(), 2);
    EXPECT_EQ(anim->currentState(0), "Idle");
    EXPECT_EQ(anim->currentState(1), "Rest");
    EXPECT_FLOAT_EQ(anim->getLayerWeight(0), 1.0f);
    // The Base layer gives no weight and gets 1; the Attack layer's 0 comes from the file.
    EXPECT_FLOAT_EQ(anim->getLayerWeight(1), 0.0f);
    EXPECT_FLOAT_EQ(anim->getFloat("Speed"), 1.0f);
    // The file has layers 0 and 1, so 5 is out of range: the query returns an empty name, play
    // returns false, and the running state is left alone.
    EXPECT_EQ(anim->currentState(5), "");
    EXPECT_FALSE(anim->play("Nope", 0));
    EXPECT_FALSE(anim->play("Run", 5));
    EXPECT_EQ(anim->currentState(0), "Idle");
}

TEST_F(AnimatorTest, NonLoopingStateHandsOverToItsNextStateWithTheRestOfTheFrame) {
    ASSERT_TRUE(anim->play("Jump"));
    world.frame(0.25);
    EXPECT_EQ(anim->currentState(0), "Jump");
    EXPECT_FLOAT_EQ(anim->normalizedTime(0), 0.5f);
    EXPECT_TRUE(take().empty());

    // Jump ends 0.25 s into this frame; Land gets the remaining 0.125 s (half its length).
    world.frame(0.375);
    EXPECT_EQ(anim->currentState(0), "Land");
    EXPECT_FLOAT_EQ(anim->normalizedTime(0), 0.5f);
    // An event at time 1.0 of a non-looping state still fires as the state ends, ahead of the next
    // state's event at 0.0.
    EXPECT_EQ(take(), (Calls{"JumpEnd", "Landed"}));

    // Land has no next state: it holds its end and fires nothing more.
    world.frame(1.0);
    world.frame(1.0);
    EXPECT_EQ(anim->currentState(0), "Land");
    EXPECT_FLOAT_EQ(anim->normalizedTime(0), 1.0f);
    EXPECT_TRUE(take().empty());
}

TEST_F(AnimatorTest, PlayingTheCurrentStateRestartsIt) {
    anim->play("Run");
    world.frame(0.125);  // 0.25 of the clip
    EXPECT_EQ(take(), (Calls{"StepA:7"}));
    anim->play("Run");
    EXPECT_FLOAT_EQ(anim->normalizedTime(0), 0.0f);
    // 0.0625 s of the 0.5 s clip is 0.125, short of StepB at 0.5, so only the start event is due.
    world.frame(0.0625);
    EXPECT_EQ(take(), (Calls{"StepA:7"})) << "the restart passes the start again";
    EXPECT_FLOAT_EQ(anim->normalizedTime(0), 0.125f);

    anim->play("Run", 0, 0.75f);
    // A frame of zero length still delivers an event due at the current position, so it would
    // reveal a StepA fired by mistake.
    world.frame(0.0);
    EXPECT_TRUE(take().empty()) << "a start past the events skips them";
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerPassAndBigStepsFireEachCrossing) {
    anim->play("Run");
    world.frame(0.125);   // 0 -> 0.25: the event at the very start is due
    world.frame(0.125);   // -> 0.5, landing exactly on StepB
    world.frame(0.0625);  // -> 0.625: StepB must not fire again
    EXPECT_EQ(take(), (Calls{"StepA:7", "StepB"}));
    // Reaching 1.0 is shown as 0.0 of the next pass, and that pass's StepA fires in this frame,
    // not the following one.
    world.frame(0.1875);  // -> 1.0: the wrap is the next pass's start
    EXPECT_EQ(take(), (Calls{"StepA:7"}));
    EXPECT_FLOAT_EQ(anim->normalizedTime(0), 0.0f);

    // StepA at 0.0 has already fired, so the first pass gives StepB alone, the second StepA and
    // StepB, and the last, ending at 0.625, StepA and StepB again.
    world.frame(1.3125);  // 2.625 passes in one frame
    EXPECT_EQ(take(), (Calls{"StepB", "StepA:7", "StepB", "StepA:7", "StepB"}));
    EXPECT_FLOAT_EQ(anim->normalizedTime(0), 0.625f);
}

TEST_F(AnimatorTest, LayerWeightGatesEventsButNotTime) {
    anim->play("Swing", 1);
    // This frame passes Hit at 0.5 while the weight is 0. The event is dropped, not kept: it does
    // not appear when the weight goes up.
    world.frame(0.75);
    EXPECT_FLOAT_EQ(anim->normalizedTime(1), 0.75f);
    EXPECT_TRUE(take().empty()) << "a layer at weight 0 delivers no events";

    // Weights are held to 0..1, so 3 becomes 1.
    anim->setLayerWeight(1, 3.0f);
    EXPECT_FLOAT_EQ(anim->getLayerWeight(1), 1.0f);
    world.frame(0.75);  // 0.75 -> 1.5 wraps over SwingEnd and Hit
    EXPECT_EQ(take(), (Calls{"SwingEnd", "Hit"}));
    EXPECT_EQ(anim->currentState(0), "Idle") << "layers are independent";
}

TEST_F(AnimatorTest, SpeedParameterMultipliesTheStateSpeed) {
    anim->setLayerWeight(1, 1.0f);
    anim->play("Swing", 1);
    anim->setFloat("Speed", 2.0f);
    // 0.25 s at speed 2 on a 1 s clip moves to 0.5, exactly where Hit lies, and an event at the
    // point reached counts as passed.
    world.frame(0.25);
    EXPECT_FLOAT_EQ(anim->normalizedTime(1), 0.5f);
    EXPECT_EQ(take(), (Calls{"Hit"}));

    anim->setFloat("Speed", -1.0f);  // no playing backwards: it stands still
    world.frame(0.25);
    EXPECT_FLOAT_EQ(anim->normalizedTime(1), 0.5f);

    // Setting a parameter the file does not declare creates nothing, and reading it gives 0.
    anim->setFloat("Missing", 4.0f);
    EXPECT_FLOAT_EQ(anim->getFloat("Missing"), 0.0f);
}

TEST_F(AnimatorTest, ClipSetSwapKeepsStateAndTimeAndUsesTheNewLengthAndEvents) {
    anim->play("Run");
    world.frame(0.0625);  // 0.125 of the 0.5 s clip
    // Drops the StepA fired at the start of Run so that the next check sees only the new clip's
    // events.
    take();
    ASSERT_TRUE(anim->setClipSet("Slow"));
    EXPECT_EQ(anim->clipSet(), "Slow");
    EXPECT_EQ(anim->currentState(0), "Run");
    // The fraction is carried over, not the seconds: 0.0625 s into the old clip becomes 0.125 s
    // into the 1 s one.
    EXPECT_FLOAT_EQ(anim->normalizedTime(0), 0.125f);

    world.frame(0.25);  // a 1 s clip now: 0.125 -> 0.375
    EXPECT_FLOAT_EQ(anim->normalizedTime(0), 0.375f);
    EXPECT_EQ(take(), (Calls{"SlowStep"}));
    // Moves from 0.375 to 0.625, across the place where the replaced clip had its event.
    world.frame(0.25);
    EXPECT_TRUE(take().empty()) << "the old clip's StepB at 0.5 is gone";

    EXPECT_FALSE(anim->setClipSet("Unknown"));
    EXPECT_EQ(anim->clipSet(), "Slow");
    ASSERT_TRUE(anim->setClipSet(""));
    world.frame(0.0625);  // the own 0.5 s clip again: 0.625 -> 0.75
    EXPECT_FLOAT_EQ(anim->normalizedTime(0), 0.75f);
}

TEST_F(AnimatorTest, HandlerThatPlaysAnotherStateStopsTheOldPassesOfTheFrame) {
    // The end-of-swing pattern: the handler switches the layer off and back to rest.
    rec->hook = [&](std::string_view m) {
        if (m != "SwingEnd") return;
        EXPECT_FLOAT_EQ(anim->normalizedTime(1), 0.875f) << "handlers see the event's time";
        anim->setLayerWeight(1, 0.0f);
        anim->play("Rest", 1);
    };
    anim->setLayerWeight(1, 1.0f);
    anim->play("Swing", 1);
    world.frame(3.0);  // three passes' worth; only the first runs to its SwingEnd
    EXPECT_EQ(take(), (Calls{"Hit", "SwingEnd"}));
    EXPECT_EQ(anim->currentState(1), "Rest");
    // Rest stays at 0 although more than 2 s of the frame were left. After a play() from a handler
    // the rest of the frame is dropped, unlike a hand-over through "next", which passes it on.
    EXPECT_FLOAT_EQ(anim->normalizedTime(1), 0.0f);
}

TEST_F(AnimatorTest, DisabledOrHiddenAnimatorStandsStill) {
    anim->play("Run");
    world.frame(0.0625);
    anim->setEnabled(false);
    world.frame(0.125);
    EXPECT_FLOAT_EQ(anim->normalizedTime(0), 0.125f);
    anim->setEnabled(true);
    anim->object().setActive(false);
    world.frame(0.125);
    EXPECT_FLOAT_EQ(anim->normalizedTime(0), 0.125f);
    anim->object().setActive(true);
    world.frame(0.125);
    // Only this last frame counts: 0.125 + 0.125 / 0.5 = 0.375. Time spent disabled or hidden is
    // not caught up afterwards.
    EXPECT_FLOAT_EQ(anim->normalizedTime(0), 0.375f);
}

}  // namespace
