/*
 * Steps small scenes through the physics world and checks which trigger calls reach the two sides
 * of a contact, and when. The tests share one pattern: build the scene inside load, step the
 * world, then compare what the handlers recorded. TriggerLog components write their lines into a
 * vector owned by the test, so the order of calls can be checked as well as their number. Each
 * vector is declared before its TestWorld and therefore outlives the components that write to it.
 * One table runs through pairs of collider kinds, another through ways a contact is cut off, and
 * the single tests cover hiding, walking through and jumping away.
 */
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/physics_test_support.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

using namespace acre_test;

namespace {

enum class Kind { StaticTrigger, MovingTrigger, StaticSolid, Controller, Body };

// Puts every kind at about the same spot, so that any two of them overlap from the first step and
// the tests need no approach movement. The first flag given to addBox makes the box a trigger, the
// second makes it a moving one.
engine::SceneObject& make(engine::Scene& s, Kind kind, const std::string& name) {
    switch (kind) {
        case Kind::StaticTrigger: return addBox(s, name, {0, 0, 0}, {1, 1, 1}, true);
        case Kind::MovingTrigger: return addBox(s, name, {0, 0, 0}, {1, 1, 1}, true, true);
        case Kind::StaticSolid: return addBox(s, name, {0, 0, 0}, {1, 1, 1});
        case Kind::Controller: return addWalker(s, name, {0, -0.5f, 0}).object();
        case Kind::Body: {
            engine::SceneObject& o = addBox(s, name, {0, 0, 0}, {1, 1, 1});
            // The component is the only difference between this kind and StaticSolid.
            o.addComponent<engine::Rigidbody>();
            return o;
        }
    }
    // Every enumerator returns above, so only a value outside the enum gets here.
    throw std::logic_error("kind");
}

// One row of the pair table. When counts is false the two overlap just the same, but the log must
// stay empty.
struct PairCase {
    const char* name;
    Kind a;
    Kind b;  // the side that is moved away at the end
    bool counts;
};

class TriggerPairs : public testing::TestWithParam<PairCase> {};

TEST_P(TriggerPairs, EnterEachStepStayThenExitToBothSides) {
    const PairCase c = GetParam();
    std::vector<std::string> log;
    TestWorld w;
    w.load([&](engine::Scene& s) {
        // Without gravity the free body stays in the overlap, so only the move further down can
        // end the contact.
        engine::PhysicsWorld::of(s).setGravity({0, 0, 0});
        engine::SceneObject& a = make(s, c.a, "A");
        a.tag = "ATag";
        a.addComponent<TriggerLog>(log, "a");
        engine::SceneObject& b = make(s, c.b, "B");
        b.tag = "BTag";
        b.addComponent<TriggerLog>(log, "b");
    });
    // Three steps of overlap give each side one enter and two stays, which is six lines. The move
    // and two more steps add one exit for each side, eight lines in all, so the last step must add
    // nothing.
    w.run(3, kStep);
    w.find("B").setPosition({50, 0, 0});
    w.run(2, kStep);

    std::vector<std::string> expected;
    // Left empty for pairs that do not count, so a single stray call fails the comparison.
    if (c.counts)
        expected = {"a enter B/BTag", "b enter A/ATag", "a stay B/BTag", "b stay A/ATag", "a stay B/BTag",
                    "b stay A/ATag", "a exit B/BTag", "b exit A/ATag"};
    EXPECT_EQ(log, expected);
}

// The rows follow one rule: a pair counts when at least one side is a trigger and at least one
// side is not static. Two static triggers fail the second half, a solid with a controller fails
// the first.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerPairs,
    testing::Values(PairCase{"TriggerAndController", Kind::StaticTrigger, Kind::Controller, true},
                    PairCase{"TriggerAndBody", Kind::StaticTrigger, Kind::Body, true},
                    PairCase{"TriggerAndMovingTrigger", Kind::StaticTrigger, Kind::MovingTrigger, true},
                    PairCase{"SolidAndMovingTrigger", Kind::StaticSolid, Kind::MovingTrigger, true},
                    PairCase{"MovingTriggers", Kind::MovingTrigger, Kind::MovingTrigger, true},
                    PairCase{"TwoStaticTriggers", Kind::StaticTrigger, Kind::StaticTrigger, false},
                    PairCase{"TriggerAndStaticSolid", Kind::StaticTrigger, Kind::StaticSolid, false},
                    PairCase{"SolidAndController", Kind::StaticSolid, Kind::Controller, false}),
    [](const testing::TestParamInfo<PairCase>& i) { return std::string(i.param.name); });

// Ways a contact can end without an exit, and how it comes back.
struct Interruption {
    const char* name;
    std::function<void(TestWorld&)> stop;
    std::function<void(TestWorld&)> resume;
};

// Walks all objects of the scene by name, for the resume steps that must reach an object already
// set inactive. The name has to exist, because the result is dereferenced as it is; with
// duplicates the last one visited wins.
engine::SceneObject& findAny(TestWorld& w, const std::string& name) {
    engine::SceneObject* hit = nullptr;
    w.scene().forEachObject([&](engine::SceneObject& o) {
        if (o.name == name) hit = &o;
    });
    return *hit;
}

// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of the types they print. With them a failure shows the case name instead of the raw
// bytes of the struct.
void PrintTo(const Interruption& i, std::ostream* os) { *os << i.name; }
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class SilentEnd : public testing::TestWithParam<Interruption> {};

TEST_P(SilentEnd, NoExitAndANewEnterWhenBack) {
    std::vector<std::string> log;
    TestWorld w;
    w.load([&](engine::Scene& s) {
        engine::SceneObject& zone = addBox(s, "Zone", {0, 1, 0}, {2, 2, 2}, true);
        zone.tag = "GroundTrigger";
        zone.addComponent<TriggerLog>(log, "zone");
        engine::SceneObject& player = addWalker(s, "Player", {0, 0, 0}).object();
        player.tag = "Player";
        player.addComponent<TriggerLog>(log, "player");
    });
    w.run(2, kStep);
    // Two steps for two sides: one enter and one stay each.
    ASSERT_EQ(log.size(), 4u);
    log.clear();

    GetParam().stop(w);
    w.run(3, kStep);
    // Neither an exit nor a further stay may arrive during the three steps.
    EXPECT_EQ(log, std::vector<std::string>{});

    GetParam().resume(w);
    // One step only, so that the log holds the new enter and no stay after it. An enter here shows
    // that the old contact was forgotten, not carried on.
    w.run(1, kStep);
    // Sorting leaves the order of the two sides out of the check.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"player enter Zone/GroundTrigger", "zone enter Player/Player"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SilentEnd,
    testing::Values(
        Interruption{"TriggerDisabled",
                     [](TestWorld& w) { w.find("Zone").getComponent<engine::BoxCollider>()->setEnabled(false); },
                     [](TestWorld& w) { w.find("Zone").getComponent<engine::BoxCollider>()->setEnabled(true); }},
        Interruption{"ControllerDisabled",
                     [](TestWorld& w) { w.find("Player").getComponent<engine::CharacterController>()->setEnabled(false); },
                     [](TestWorld& w) { w.find("Player").getComponent<engine::CharacterController>()->setEnabled(true); }},
        Interruption{"TriggerHidden", [](TestWorld& w) { w.find("Zone").setActive(false); },
                     [](TestWorld& w) { findAny(w, "Zone").setActive(true); }},
        Interruption{"PlayerHidden", [](TestWorld& w) { w.find("Player").setActive(false); },
                     [](TestWorld& w) { findAny(w, "Player").setActive(true); }}),
    [](const testing::TestParamInfo<Interruption>& i) { return std::string(i.param.name); });

// Eats the food it touches, as the player's trigger handler does.
class Eater : public engine::Component {
public:
    int meals = 0;
    void onTriggerEnter(engine::Collider& other) override {
        if (other.object().tag != "CollectFood") return;
        ++meals;
        // Hides the other object from inside the callback, while the step's contact calls are
        // still being delivered.
        other.object().setActive(false);
    }
};

TEST(PhysicsTriggers, ObjectHiddenByAHandlerGetsNothingMore) {
    std::vector<std::string> log;
    TestWorld w;
    Eater* eater = nullptr;
    w.load([&](engine::Scene& s) {
        engine::SceneObject& player = addWalker(s, "Player", {0, 0, 0}).object();
        eater = &player.addComponent<Eater>();
        engine::SceneObject& food = addBox(s, "Food", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, true);
        food.tag = "CollectFood";
        food.addComponent<TriggerLog>(log, "food");
    });
    w.run(5, kStep);
    // Five steps but one meal: once hidden, the food makes no new contact that could call the
    // handler again.
    EXPECT_EQ(eater->meals, 1);
    EXPECT_EQ(log, std::vector<std::string>{}) << "the player comes first, so the food hears nothing after it is hidden";
    EXPECT_EQ(engine::PhysicsWorld::of(w.scene()).triggerContactCount(), 0u);
}

TEST(PhysicsTriggers, ControllerWalkingThroughAZone) {
    std::vector<std::string> log;
    TestWorld w;
    engine::CharacterController* cc = nullptr;
    w.load([&](engine::Scene& s) {
        addFloor(s);
        engine::SceneObject& zone = addBox(s, "Zone", {0, 1, 0}, {2, 2, 2}, true);
        zone.tag = "FoodSpend";
        zone.addComponent<TriggerLog>(log, "zone");
        cc = &addWalker(s, "Player", {-4, 0, 0});
    });
    int enters = 0, stays = 0, exits = 0;
    for (int i = 0; i < 80; ++i) {
        // The move comes before the frame, so each step sees the new position. Eighty moves of 0.1
        // carry the player from x = -4 to about 4, in at one side of the zone and out at the
        // other.
        cc->Move({0.1f, 0, 0});
        w.frame(kStep);
    }
    for (const auto& line : log) {
        // starts_with gives a bool, which adds 0 or 1 to the counter.
        enters += line.starts_with("zone enter");
        stays += line.starts_with("zone stay");
        exits += line.starts_with("zone exit");
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    // Touching from x = -1.5 to 1.5 at 0.1 per step: about 30 steps, all but the first are stays.
    EXPECT_NEAR(stays, 29, 2);
    EXPECT_EQ(log.front(), "zone enter Player/Untagged");
    EXPECT_EQ(log.back(), "zone exit Player/Untagged");
}

// A volume that moves with its object and jumps far in one step (a pooled item handed out
// elsewhere, a reach volume carried by a teleported player) must end its contacts at once.
TEST(PhysicsTriggers, AVolumeCarriedFarInOneStepSendsExit) {
    std::vector<std::string> log;
    TestWorld w;
    engine::SceneObject* reach = nullptr;
    w.load([&](engine::Scene& s) {
        addFloor(s);
        acre_test::addBox(s, "Tree", {0, 1, 2}, {1, 2, 1}).tag = "Resources";
        // Spans z from 0 to 2, while the tree spans 1.5 to 2.5, so the two overlap from the start.
        reach = &acre_test::addBox(s, "Reach", {0, 1.5f, 1}, {2, 2, 2}, true, true);  // clear of the floor
        reach->addComponent<TriggerLog>(log, "reach");
    });
    w.run(3, kStep);
    // front() on an empty vector is undefined, so the test has to stop here if nothing was logged.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "reach enter Tree/Resources");
    log.clear();
    // The volume now spans x from 2.5 to 4.5 and the tree ends at 0.5, so one step takes it from
    // overlapping to well clear.
    reach->localPosition = {3.5f, 1.5f, 1};
    w.run(2, kStep);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "reach exit Tree/Resources");
    // Two steps ran after the jump, yet only the exit may be there: no stay before it and no
    // second exit.
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
