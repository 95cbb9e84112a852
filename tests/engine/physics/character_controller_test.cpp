/*
 * Walks character controllers through small scenes of boxes, a mesh ramp and other controllers,
 * and judges them by where they end up. Each scene is built in a load callback that hands back
 * pointers to its controllers; walk then alternates Move with one frame. Move takes a distance per
 * call, so the expected ends follow from step times count, less whatever an obstacle takes away.
 * The controllers bring no gravity of their own, so height changes in these tests come from how
 * Move treats steps and slopes.
 */
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_test_support.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace acre_test;

namespace {

// perMove is a distance, not a speed: 50 moves of 0.1 ask for 5 units whatever the frame's length.
// The frame after each Move lets the world advance as it would in a game.
glm::vec3 walk(TestWorld& w, engine::CharacterController& cc, glm::vec3 perMove, int moves) {
    for (int i = 0; i < moves; ++i) {
        cc.Move(perMove);
        w.frame(kStep);
    }
    return cc.object().position();
}

TEST(PhysicsCharacterController, SlidesAlongAWallItWalksInto) {
    TestWorld w;
    engine::CharacterController* cc = nullptr;
    w.load([&](engine::Scene& s) {
        addFloor(s);
        addBox(s, "Wall", {0, 1.5f, 1.5f}, {20, 3, 1});  // face at z = 1
        cc = &addWalker(s, "Player", {0, 0, 0});
    });
    // This asks for 3 units along each axis. The wall's face at z = 1 less a radius of 0.5 leaves
    // z near 0.5, while x may lose up to half a unit of its 3 to the sliding.
    const glm::vec3 end = walk(w, *cc, {0.1f, 0, 0.1f}, 30);
    EXPECT_NEAR(end.z, 0.5f, 0.04f) << "stops a radius and a skin short of the wall";
    EXPECT_GT(end.x, 2.5f) << "keeps the part of the motion along the wall";
    EXPECT_NEAR(end.y, 0.0f, 0.03f);
    EXPECT_TRUE(cc->isGrounded());
}

struct StepCase {
    const char* name;
    float height;
    bool climbs;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class Steps : public testing::TestWithParam<StepCase> {};

TEST_P(Steps, ClimbsOnlyStepsUpToItsStepOffset) {
    const StepCase c = GetParam();
    TestWorld w;
    engine::CharacterController* cc = nullptr;
    w.load([&](engine::Scene& s) {
        addFloor(s);
        // The centre sits at half the height, so the box stands on the floor with its top at
        // c.height, which is the height a climber must end at.
        addBox(s, "Step", {2.5f, c.height / 2, 0}, {3, c.height, 4});  // front face at x = 1
        cc = &addWalker(s, "Player", {0, 0, 0});
    });
    // 40 moves of 0.05 ask for 2 units. A climber must get them nearly whole, so mounting the step
    // may not cost it forward motion; a blocked one stops a radius short of the face, at 0.5.
    const glm::vec3 end = walk(w, *cc, {0.05f, 0, 0}, 40);
    if (c.climbs) {
        EXPECT_NEAR(end.x, 2.0f, 0.05f);
        EXPECT_NEAR(end.y, c.height, 0.03f);
    } else {
        EXPECT_NEAR(end.x, 0.5f, 0.04f);
        EXPECT_NEAR(end.y, 0.0f, 0.03f);
    }
    EXPECT_TRUE(cc->isGrounded());
}

// The heights bracket the step offset: 0.28 must be climbed and 0.6 refused. The last argument
// turns each name into part of the test's name, which GoogleTest requires to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Physics, Steps,
                         testing::Values(StepCase{"Low", 0.2f, true}, StepCase{"JustBelowOffset", 0.28f, true},
                                         StepCase{"High", 0.6f, false}),
                         [](const testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};
void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.name; }

class Slopes : public testing::TestWithParam<SlopeCase> {};

// A ramp rising along +x from x = 1, as a two-triangle mesh.
TEST_P(Slopes, ClimbsUpToTheSlopeLimitAndStopsAboveIt) {
    const SlopeCase c = GetParam();
    TestWorld w;
    engine::CharacterController* cc = nullptr;
    w.load([&](engine::Scene& s) {
        addFloor(s);
        // The rise follows from the angle: at 20 degrees, 6 x 0.364 is about 2.2 units over the
        // ramp's run.
        const float run = 6.0f, rise = run * std::tan(glm::radians(c.degrees));
        engine::TriangleMesh ramp;
        ramp.vertices = {{1, 0, -2}, {1, 0, 2}, {1 + run, rise, 2}, {1 + run, rise, -2}};
        // Both triangles are wound so that their cross product points up and back towards the
        // walker, the side it arrives from.
        ramp.addSubMesh("ramp", {0, 1, 2, 0, 2, 3});
        s.createObject("Ramp").addComponent<engine::MeshCollider>().mesh = ramp;
        cc = &addWalker(s, "Player", {0, 0, 0});
    });
    // 60 moves of 0.05 ask for 3 units, of which the first one is the flat ground before the
    // ramp's foot at x = 1.
    const glm::vec3 end = walk(w, *cc, {0.05f, 0, 0}, 60);
    if (c.climbs) {
        // 3 units on: about 2 up the ramp's run.
        EXPECT_GT(end.x, 2.8f);
        // The height the ramp has 1.5 units past its foot, about 0.55 at 20 degrees. It proves a
        // real climb while leaving slack for motion lost on the slope.
        EXPECT_GT(end.y, 1.5f * std::tan(glm::radians(c.degrees)));
    } else {
        EXPECT_LT(end.x, 1.0f);
        EXPECT_LT(end.y, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, Slopes,
                         testing::Values(SlopeCase{"Gentle", 20.0f, true}, SlopeCase{"NearLimit", 40.0f, true},
                                         SlopeCase{"Steep", 60.0f, false}),
                         [](const testing::TestParamInfo<SlopeCase>& i) { return std::string(i.param.name); });

TEST(PhysicsCharacterController, GroundedOnlyWithGroundBelowAndInertWhileDisabled) {
    TestWorld w;
    engine::CharacterController* grounded = nullptr;
    engine::CharacterController* floating = nullptr;
    w.load([&](engine::Scene& s) {
        addFloor(s);
        grounded = &addWalker(s, "A", {0, 0, 0});
        floating = &addWalker(s, "B", {5, 3, 0});
    });
    // A zero Move is enough for isGrounded to give an answer, and no frame is run before it is
    // read.
    grounded->Move({0, 0, 0});
    floating->Move({0, 0, 0});
    EXPECT_TRUE(grounded->isGrounded());
    EXPECT_FALSE(floating->isGrounded());
    EXPECT_NEAR(floating->object().position().y, 3.0f, 1e-4f) << "no gravity of its own";

    grounded->setEnabled(false);
    grounded->Move({1, 0, 0});
    // Compared exactly: a disabled controller must not shift its object at all, not even by a
    // skin's width.
    EXPECT_EQ(grounded->object().position().x, 0.0f);
}

// blocked is true just where both flags are, so a single controller that opts out frees the pair
// in both directions.
struct MeetCase {
    const char* name;
    bool walkerMeets, standerMeets;
    bool blocked;
};
void PrintTo(const MeetCase& c, std::ostream* os) { *os << c.name; }

class Meeting : public testing::TestWithParam<MeetCase> {};

// One walks into another standing in its way: it stops there, unless either of them keeps out
// of the others' way; then it walks through, and the other through it.
TEST_P(Meeting, ControllersBlockEachOtherOnlyWhenBothMeetCharacters) {
    const MeetCase c = GetParam();
    TestWorld w;
    engine::CharacterController* walker = nullptr;
    engine::CharacterController* stander = nullptr;
    w.load([&](engine::Scene& s) {
        addFloor(s);
        walker = &addWalker(s, "Walker", {0, 0, 0});
        stander = &addWalker(s, "Stander", {3, 0, 0});
    });
    // The flags are set after the scene has loaded, so a change must take effect on controllers
    // that already exist.
    walker->meetsCharacters = c.walkerMeets;
    stander->meetsCharacters = c.standerMeets;
    // 50 moves of 0.1 ask for 5 units. Blocked, the walker stops at 3 - 2 x 0.5 = 2; otherwise it
    // passes the stander at x = 3 and gets the full distance.
    const glm::vec3 end = walk(w, *walker, {0.1f, 0, 0}, 50);
    if (c.blocked) {
        EXPECT_NEAR(end.x, 2.0f, 0.04f) << "stops two radii and a skin short of the other";
        return;
    }
    EXPECT_NEAR(end.x, 5.0f, 1e-3f);
    // The walker now stands at x = 5, and the stander's way from 3 to 6 leads straight through it.
    EXPECT_NEAR(walk(w, *stander, {0.1f, 0, 0}, 30).x, 6.0f, 1e-3f) << "the other walks through it in turn";
}

INSTANTIATE_TEST_SUITE_P(Physics, Meeting,
                         testing::Values(MeetCase{"Both", true, true, true}, MeetCase{"WalkerPasses", false, true, false},
                                         MeetCase{"StanderPasses", true, false, false},
                                         MeetCase{"Neither", false, false, false}),
                         [](const testing::TestParamInfo<MeetCase>& i) { return std::string(i.param.name); });

TEST(PhysicsCharacterController, FollowsATeleportOfItsObject) {
    TestWorld w;
    engine::CharacterController* cc = nullptr;
    w.load([&](engine::Scene& s) {
        addFloor(s);
        addBox(s, "Wall", {10, 1.5f, 1.5f}, {4, 3, 1});
        cc = &addWalker(s, "Player", {0, 0, 0});
    });
    // No frame runs between the teleport and the Move, so Move has to start from the object's new
    // position. From the old one it would miss the wall, which spans x = 8 to 12, and go the full
    // unit.
    cc->object().setPosition({10, 0, 0});
    cc->Move({0, 0, 1});
    EXPECT_NEAR(cc->object().position().z, 0.5f, 0.04f) << "the wall at the new place stops it";
}

}  // namespace
