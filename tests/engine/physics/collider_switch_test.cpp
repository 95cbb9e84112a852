/*
 * Checks what happens to contacts and ray hits when a BoxCollider is switched off and on again.
 * The first test toggles a crate that overlaps a moving trigger and follows the enter count, the
 * world's contact count and the heap allocations through three rounds. The others change the crate
 * while it is off and expect the change to hold once it is back, seen by a ray from topBelow or by
 * a body landing on it.
 */
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_test_support.h"
#include "engine/physics/rigidbody.h"
#include "helpers/heap_allocations.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace acre_test;

namespace {

// Counts trigger calls without touching the heap.
class ContactCount : public engine::Component {
public:
    int enters = 0, stays = 0, exits = 0;
    void onTriggerEnter(engine::Collider&) override { ++enters; }
    void onTriggerStay(engine::Collider&) override { ++stays; }
    void onTriggerExit(engine::Collider&) override { ++exits; }
};

// The height of the first solid a ray straight down through the origin meets, if any.
std::optional<float> topBelow(TestWorld& w) {
    // Starts at y = 5 and reaches down to y = -5, so the crates used here have to keep their tops
    // below 5.
    const auto hit = engine::PhysicsWorld::of(w.scene()).raycast({0, 5, 0}, {0, -1, 0}, 10);
    if (!hit) return std::nullopt;
    return hit->point.y;
}

TEST(PhysicsColliderSwitch, OffItIsMissedAndTouchesNothingOnAgainItIsHitAndTouchedAnewAllocatingNothing) {
    TestWorld w;
    ContactCount* reach = nullptr;
    w.load([&](engine::Scene& s) {
        engine::PhysicsWorld::of(s).setGravity({0, 0, 0});
        addBox(s, "Crate", {0, 0.5f, 0}, {1, 1, 1});
        // Reach spans z = 0.3 to 1.3 and overlaps the crate, which ends at z = 0.5, by 0.2. The
        // ray at z = 0 passes it by.
        reach = &addBox(s, "Reach", {0, 0.5f, 0.8f}, {1, 1, 1}, true, true).addComponent<ContactCount>();
    });
    engine::BoxCollider& crate = *w.find("Crate").getComponent<engine::BoxCollider>();
    const engine::PhysicsWorld& world = engine::PhysicsWorld::of(w.scene());
    w.run(2, kStep);
    ASSERT_EQ(reach->enters, 1);
    ASSERT_TRUE(topBelow(w));

    // Enters stand at 1 before the loop and grow by one per round, on the switch back on, so round
    // n starts at n and ends at n + 1.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // Read after SCOPED_TRACE, whose message may itself allocate, and before the switch, so
        // that the count covers both switches, the frames and the rays.
        const long before = acre_test::heapAllocations();
        crate.setEnabled(false);
        w.run(3, kStep);
        EXPECT_FALSE(topBelow(w));
        EXPECT_EQ(world.triggerContactCount(), 0u);
        EXPECT_EQ(reach->enters, round);

        crate.setEnabled(true);
        w.run(1, kStep);
        EXPECT_TRUE(topBelow(w));
        EXPECT_EQ(reach->enters, round + 1) << "a contact that comes back starts again";
        // The first round leaves the blocks Bullet frees for the rounds after it.
        if (round > 1) {
            EXPECT_EQ(acre_test::heapAllocations() - before, 0) << "nothing new is made";
        }
    }
    EXPECT_EQ(reach->exits, 0) << "switching off ends a contact without an exit";
}

struct Change {
    const char* name;
    bool trigger;  // how the crate starts
    std::function<void(engine::BoxCollider&)> apply;
    // Height at which the ray should meet the crate afterwards, or empty when nothing solid should
    // be left to hit.
    std::optional<float> top;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class ChangedWhileOff : public testing::TestWithParam<Change> {};

TEST_P(ChangedWhileOff, ComesBackAsItIsNow) {
    const Change& c = GetParam();
    TestWorld w;
    w.load([&](engine::Scene& s) { addBox(s, "Crate", {0, 0, 0}, {1, 1, 1}, c.trigger); });
    engine::BoxCollider& crate = *w.find("Crate").getComponent<engine::BoxCollider>();
    // Lets the world take in the crate in its first form, so that the later change has something
    // to replace.
    w.run(1, kStep);
    crate.setEnabled(false);
    c.apply(crate);
    crate.setEnabled(true);
    // Cast with no frame after the switch, so the changed shape must already be in force when
    // setEnabled returns.
    const std::optional<float> top = topBelow(w);
    ASSERT_EQ(top.has_value(), c.top.has_value());
    if (top) {
        EXPECT_NEAR(*top, *c.top, 1e-3f);
    }
}

// The crate is centred on the origin, so its top is half its height: scaling by 3 gives 1.5, and a
// size of 2 gives 1.0.
INSTANTIATE_TEST_SUITE_P(
    Physics, ChangedWhileOff,
    testing::Values(Change{"Unchanged", false, [](engine::BoxCollider&) {}, 0.5f},
                    Change{"ObjectScaled", false, [](engine::BoxCollider& b) { b.object().localScale = {1, 3, 1}; }, 1.5f},
                    Change{"SizeSet", false, [](engine::BoxCollider& b) { b.size = {1, 2, 1}; }, 1.0f},
                    Change{"MadeSolid", true, [](engine::BoxCollider& b) { b.isTrigger = false; }, 0.5f},
                    Change{"MadeTrigger", false, [](engine::BoxCollider& b) { b.isTrigger = true; }, std::nullopt}),
    [](const testing::TestParamInfo<Change>& i) { return std::string(i.param.name); });

TEST(PhysicsColliderSwitch, ATriggerMadeSolidWhileOffHoldsABodyUp) {
    TestWorld w;
    w.load([&](engine::Scene& s) {
        addBox(s, "Crate", {0, 0, 0}, {4, 1, 4}, true);
        addBox(s, "Item", {0, 3, 0}, {0.5f, 0.5f, 0.5f}).addComponent<engine::Rigidbody>();
    });
    engine::BoxCollider& crate = *w.find("Crate").getComponent<engine::BoxCollider>();
    engine::SceneObject& item = w.find("Item");
    w.run(1, kStep);
    crate.setEnabled(false);
    crate.isTrigger = false;
    crate.setEnabled(true);
    // Two seconds, while the fall of 2.25 units takes about 0.7, which leaves time to settle. The
    // item then rests at 0.5 for the crate's top plus 0.25 for half its own height.
    w.run(100, kStep);
    EXPECT_NEAR(item.position().y, 0.75f, 0.02f) << "rests on the crate's top";
}

}  // namespace
