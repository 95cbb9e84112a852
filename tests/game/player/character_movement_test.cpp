/*
 * Steers a player with scripted axes, key events and the cave delegate, steps the world by frames
 * or clock time, then reads back position, facing, animation state and camera settings. SetUp
 * registers the services, builds the scene and runs one frame, so a test body starts with its
 * pointers filled. Input enters through the input service, the movement script acts on it in later
 * frames, and the results show on the objects the fixture holds. A loop that reuses one world has
 * to undo what its last case left behind.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animator_library.h"
#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/platform/screen.h"
#include "game/core/delegate_script.h"
#include "game/core/update_script.h"
#include "game/player/camera_follow.h"
#include "game/player/character_animation_script.h"
#include "game/player/character_movement_script.h"
#include "game/player/movement_script.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

namespace {

using game::CharacterMovementScript;

// A flat floor, the player with its controller, animator and joystick, and the frame driver.
struct Walker : ::testing::Test {
    acre_test::TestWorld world;
    engine::Input* input = nullptr;
    CharacterMovementScript* movement = nullptr;
    engine::Animator* animator = nullptr;
    game::CameraFollow* camera = nullptr;
    std::vector<engine::SceneObject*> path;

    void SetUp() override {
        auto& screen = world.runtime.services().emplace<engine::Screen>();
        input = &world.runtime.services().emplace<engine::Input>(&screen);
        world.load([this](engine::Scene& s) {
            s.createObject("Driver").addComponent<game::UpdateScript>();
            s.createObject("Floor").addComponent<engine::BoxCollider>().size = {100, 1, 100};
            // The floor box is 1 high, so lowering it by 0.5 puts its top at y = 0, the height the
            // player stands on.
            s.find("Floor")->localPosition = {0, -0.5f, 0};
            auto& stick = s.createObject("Joystick").addComponent<engine::Joystick>();
            auto& player = s.createObject("Player");
            auto& cc = player.addComponent<engine::CharacterController>();
            // A centre at 0.9 with a height of 1.8 puts the capsule's lower end at 0.9 - 0.9 = 0,
            // level with the object's origin.
            cc.center = {0, 0.9f, 0};
            cc.height = 1.8f;
            cc.radius = 0.4f;
            animator = &player.addComponent<engine::Animator>();
            animator->controller = "Player";
            auto& anim = player.addComponent<game::CharacterAnimationScript>();
            anim.Anim = animator;
            movement = &player.addComponent<CharacterMovementScript>();
            movement->CC = &cc;
            movement->characteranimator = &anim;
            movement->VJoyStick = &stick;
            movement->CameraObject = &s.createObject("CameraPoint", &player);
            auto& cam = s.createObject("Camera");
            cam.localPosition = {0, 10, -8};
            camera = &cam.addComponent<game::CameraFollow>();
            camera->Player = &player;
            camera->offset = {{0, 10, -8}, {0, 12, -10}, {0, 20, -14}};
            camera->EnvironmentPosition = &s.createObject("CaveView");
            // The legs from the origin are 4, 3 and 4 units long, 11 in all, with a right-angled
            // turn at each of the first two points.
            for (glm::vec3 p : {glm::vec3(0, 0, 4), glm::vec3(3, 0, 4), glm::vec3(3, 0, 8)}) {
                auto& point = s.createObject("PathPoint");
                point.localPosition = p;
                path.push_back(&point);
            }
        });
        world.frame();
    }

    engine::SceneObject& player() { return movement->object(); }
    // The axes stay as set until the next call, so a test sets them once and then runs many
    // frames.
    void stick(float h, float v) { input->setScriptedAxes({h, v}); }
    // Dropping y keeps settling on the floor out of the distance checks.
    glm::vec3 flat(glm::vec3 p) const { return {p.x, 0.0f, p.z}; }
};

TEST_F(Walker, AtRestItIdlesAndNeitherMovesNorTurns) {
    const glm::quat before = player().rotation();
    world.run(30);
    EXPECT_EQ(animator->currentState(0), "Idle");
    EXPECT_NEAR(glm::length(flat(player().position())), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the dot product is compared by its
    // absolute value.
    EXPECT_NEAR(std::fabs(glm::dot(before, player().rotation())), 1.0f, 1e-6f);
}

TEST_F(Walker, AStickAlongOneAxisTurnsWithoutWalking) {
    stick(1.0f, 0.0f);
    world.run(30);
    EXPECT_EQ(animator->currentState(0), "Idle");
    EXPECT_NEAR(glm::length(flat(player().position())), 0.0f, 1e-4f);
    EXPECT_NEAR(player().forward().x, 1.0f, 1e-3f) << "faces world +X after half a second at 600 degrees a second";
}

// A key also gives one axis only, yet here the player must walk, unlike with the stick. The cases
// mix letter and arrow keys, and each heading is at most 90 degrees from the one before.
TEST_F(Walker, ASingleKeyWalksStraightAlongItsAxis) {
    struct Case { SDL_Scancode key; glm::vec3 heading; };
    for (const Case c : {Case{SDL_SCANCODE_W, {0, 0, 1}}, Case{SDL_SCANCODE_RIGHT, {1, 0, 0}},
                         Case{SDL_SCANCODE_S, {0, 0, -1}}, Case{SDL_SCANCODE_A, {-1, 0, 0}}}) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = c.key;
        input->handleEvent(e);
        world.runUntil(world.runtime.clock.time + 0.5);  // turned by now
        const glm::vec3 from = flat(player().position());
        world.runUntil(world.runtime.clock.time + 1.0);
        // Only the type changes, so the event still carries the same scancode and releases that
        // key. Without it the key would stay held into the next case.
        e.type = SDL_KEYUP;
        input->handleEvent(e);
        const glm::vec3 moved = flat(player().position()) - from;
        EXPECT_GT(glm::dot(moved, c.heading), 1.0f) << "walked along the key's axis";
        // Taking away the part along the heading leaves the sideways drift. A move of (2, 0,
        // 0.005) along +X has 2 along the axis and 0.005 off it, which passes.
        EXPECT_LT(glm::length(moved - c.heading * glm::dot(moved, c.heading)), 0.01f) << "and not off it";
        world.run(2);
        EXPECT_EQ(animator->currentState(0), "Idle");
    }
}

TEST_F(Walker, SpeedRunsFromMinimumAtZeroHealthToFullSpeed) {
    struct Case { float tempspeed; float expected; };
    // Both expected speeds fit a minimum of 0.5 with tempspeed added: 0.5 + 1.5 = 2.0 and 0.5 + 0
    // = 0.5.
    for (const Case c : {Case{1.5f, 2.0f}, Case{0.0f, 0.5f}}) {
        // The cases share one world, so position and facing go back to the start. The check reads
        // z as the distance from the origin, and after one second that distance equals the speed.
        player().setPosition({0, 0, 0});
        player().setRotation(glm::quat(1, 0, 0, 0));
        movement->tempspeed = c.tempspeed;
        stick(0.001f, 1.0f);  // off both axes, so it walks, straight ahead
        world.runUntil(world.runtime.clock.time + 1.0);
        EXPECT_NEAR(player().position().z, c.expected, 0.05f) << "tempspeed " << c.tempspeed;
        EXPECT_EQ(animator->currentState(0), "Run");
    }
}

TEST_F(Walker, TheFirstMoveHandsTheTutorialOverOnce) {
    EXPECT_TRUE(movement->JustOneTimeRun);
    // One frame with the stick off centre is enough to clear the flag.
    stick(0.5f, 0.5f);
    world.frame();
    EXPECT_FALSE(movement->JustOneTimeRun);
}

TEST_F(Walker, WhileDeadTheStickIsIgnoredButACaveWalkGoesOn) {
    movement->CharacterDieCheck = true;
    stick(0.7f, 0.7f);
    world.run(30);
    EXPECT_NEAR(glm::length(flat(player().position())), 0.0f, 1e-4f);
    EXPECT_EQ(animator->currentState(0), "Idle") << "no animation was asked for";

    // The stick is still pushed and the player still marked dead, so reaching the point 4 units
    // ahead also shows that the stick does not pull the walk aside.
    game::DelegateScript::caveunlockdelegate.raise({path[0]});
    world.runUntil(world.runtime.clock.time + 3.0);
    EXPECT_LT(glm::length(flat(player().position()) - flat(path[0]->position())), 0.2f);
}

TEST_F(Walker, TheCaveWalkVisitsEveryPointAndStopsIdleAtTheLast) {
    // With one point the first is also the last; with three there is a point to pass through on
    // the way.
    for (std::size_t points : {1u, 3u}) {
        SCOPED_TRACE(points);
        movement->CavePositionCounter = 0;  // one walk per world; the table runs two
        player().setPosition({0, 0, 0});
        const std::vector<engine::SceneObject*> walk(path.begin(), path.begin() + points);
        game::DelegateScript::caveunlockdelegate.raise(walk);
        // The flag is checked before a frame has run, so raising the delegate must start the walk
        // by itself.
        EXPECT_TRUE(movement->GoInsidetheCave);
        world.runUntil(world.runtime.clock.time + 0.5);
        EXPECT_EQ(animator->currentState(0), "Run");
        // With the half second above this gives 10.5 seconds for the 11 units, so the walk has to
        // average a little over one unit a second.
        world.runUntil(world.runtime.clock.time + 10.0);
        EXPECT_FALSE(movement->GoInsidetheCave);
        EXPECT_EQ(movement->Target, walk.back());
        EXPECT_EQ(animator->currentState(0), "Idle");
        EXPECT_LT(glm::length(flat(player().position()) - flat(walk.back()->position())), 0.2f);
        EXPECT_EQ(camera->target, camera->EnvironmentPosition) << "the camera watches the cave";
        EXPECT_FLOAT_EQ(camera->RotationSpeed, 0.5f);
        // Entry 2 is the offset {0, 20, -14}, the highest and farthest back of the three.
        EXPECT_EQ(camera->tempOffSet, camera->offset[2]);
    }
}

// The target differs from the start in height only, so the flat direction has zero length.
// Normalising it would give NaN, and a NaN position fails the check below.
TEST_F(Walker, AWalkingStepTowardsAPointStraightAboveDoesNothing) {
    const glm::vec3 start = player().position();
    game::MovementScript::MoveFunction(player(), start + glm::vec3(0, 5, 0), movement->CC, 2.0f, 0.0f, 0.02f);
    EXPECT_NEAR(glm::length(player().position() - start), 0.0f, 1e-5f);
}

}  // namespace
