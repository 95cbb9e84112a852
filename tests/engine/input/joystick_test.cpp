/*
 * Feeds hand-built SDL events to an Input service and checks what a Joystick component makes of
 * them: axes, press state, knob offset, centre and radius. The fixture puts a Screen in the
 * services first, because Input is built with a pointer to it, then loads a scene holding one
 * stick. Events go in through send and are read back through axes, with no frame run in between.
 * Screen y grows downwards while the vertical axis grows upwards, so a drag towards smaller y is
 * expected to read as positive.
 */
#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/input/vibration.h"
#include "engine/platform/screen.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// SDL_Event is a union, so the branch fills the member that belongs to the type: motion and button
// events keep their position in different structs. Coordinates are cut to whole pixels. The last
// argument tells a real mouse from SDL's touch-made one.
SDL_Event mouse(Uint32 type, float x, float y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = static_cast<Sint32>(x);
        e.motion.y = static_cast<Sint32>(y);
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(x);
        e.button.y = static_cast<Sint32>(y);
    }
    return e;
}

// Sets the scancode alone and leaves the key symbol at zero, so these events work as long as Input
// tells keys apart by scancode.
SDL_Event key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

// SDL gives finger positions as fractions of the window, not pixels, so x and y here run from 0 to
// 1.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A 720 x 1280 screen: the joystick's base is centred at (360, 1024) with a 120-pixel radius.
class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& screen = world.runtime.services().emplace<engine::Screen>();
        input = &world.runtime.services().emplace<engine::Input>(&screen);
        world.load([&](engine::Scene& s) { stick = &s.createObject("Stick").addComponent<engine::Joystick>(); });
    }
    void send(const SDL_Event& e) { input->handleEvent(e); }
    glm::vec2 axes() const { return {stick->horizontal(), stick->vertical()}; }

    acre_test::TestWorld world;
    engine::Input* input = nullptr;
    engine::Joystick* stick = nullptr;
};

// Within the lean a key gives the other axis (Input::kKeyOffAxis).
void expectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 2e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(JoystickTest, MouseDragOnItsAreaGivesAxesClampedToTheRim) {
    EXPECT_EQ(stick->baseCenter(), glm::vec2(360.0f, 1024.0f));
    EXPECT_FLOAT_EQ(stick->radiusPixels(), 120.0f);

    // 10 pixels right and 6 down is about 11.7 from the centre, under a tenth of the 120-pixel
    // radius: the stick is held but still reads zero.
    send(mouse(SDL_MOUSEBUTTONDOWN, 370, 1030));
    EXPECT_TRUE(stick->pressed());
    expectNear(axes(), {0.0f, 0.0f});  // inside the dead zone
    // 60 of 120 pixels gives 0.5. The offset is taken from the base's centre: from the press point
    // at x = 370 it would be 50 / 120, about 0.42.
    send(mouse(SDL_MOUSEMOTION, 420, 1024));
    expectNear(axes(), {0.5f, 0.0f});
    send(mouse(SDL_MOUSEMOTION, 360, 784));  // twice the radius, straight up
    expectNear(axes(), {0.0f, 1.0f});
    // The knob offset is in screen pixels with y down, so full up is -120 here while the vertical
    // axis is +1.
    expectNear(stick->knobOffset(), {0.0f, -120.0f});
    // The offset (300, 300) is about 424 long, past the rim, so it is scaled to length 1 with its
    // direction kept: 0.707 on each axis, the vertical one negative because the drag goes down.
    send(mouse(SDL_MOUSEMOTION, 360 + 300, 1024 + 300));
    expectNear(axes(), {std::sqrt(0.5f), -std::sqrt(0.5f)});
    send(mouse(SDL_MOUSEBUTTONUP, 660, 1324));
    EXPECT_FALSE(stick->pressed());
    expectNear(axes(), {0.0f, 0.0f});
}

TEST_F(JoystickTest, PressesOffItsAreaOrCopiedFromTouchesDoNotGrabIt) {
    // The grab is decided at the press. This one lands outside the area, so dragging on to the
    // very centre afterwards must not take hold.
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    send(mouse(SDL_MOUSEMOTION, 360, 1024));
    EXPECT_FALSE(stick->pressed());
    expectNear(axes(), {0.0f, 0.0f});
    send(mouse(SDL_MOUSEBUTTONUP, 360, 1024));

    // SDL can also report a touch as a mouse event under this id. Taking it would count one finger
    // twice, as a touch and as a mouse.
    send(mouse(SDL_MOUSEBUTTONDOWN, 360, 1024, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(stick->pressed());
}

TEST_F(JoystickTest, TouchDragUsesScreenScaledPositionsAndItsOwnFinger) {
    // 0.5 x 720 and 0.8 x 1280 give (360, 1024), the base's centre.
    send(finger(SDL_FINGERDOWN, 4, 0.5f, 0.8f));
    ASSERT_TRUE(stick->pressed());
    send(finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f));
    send(finger(SDL_FINGERMOTION, 9, 0.9f, 0.9f));  // another finger: ignored
    expectNear(axes(), {0.0f, 0.0f});
    // 60 pixels left, written as a fraction of the 720-pixel width; over the 120-pixel radius that
    // is -0.5.
    send(finger(SDL_FINGERMOTION, 4, 0.5f - 60.0f / 720.0f, 0.8f));
    expectNear(axes(), {-0.5f, 0.0f});
    send(finger(SDL_FINGERUP, 9, 0.9f, 0.9f));
    EXPECT_TRUE(stick->pressed());
    send(finger(SDL_FINGERUP, 4, 0.4f, 0.8f));
    EXPECT_FALSE(stick->pressed());
}

TEST_F(JoystickTest, KeysGiveAxesAndAllSourcesAddUpWithinTheUnitCircle) {
    const float off = engine::Input::kKeyOffAxis;
    send(key(SDL_KEYDOWN, SDL_SCANCODE_W));
    // A key alone leans a hair off its axis, as a thumb would: both axes are off zero.
    EXPECT_EQ(input->keyAxes(), glm::vec2(off, 1.0f));
    expectNear(axes(), {0.0f, 1.0f});
    // With a real key on each axis the lean gives way to the key's own value instead of adding to
    // it. keyAxes stays at (1, 1), length 1.41; the stick is what brings the sum back into the
    // unit circle.
    send(key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    EXPECT_EQ(input->keyAxes(), glm::vec2(1.0f, 1.0f));
    expectNear(axes(), {std::sqrt(0.5f), std::sqrt(0.5f)});
    send(key(SDL_KEYDOWN, SDL_SCANCODE_S));  // up and down cancel
    EXPECT_EQ(input->keyAxes(), glm::vec2(1.0f, off));
    // The wider tolerance, half a pixel, leaves room for the lean, which moves the knob slightly
    // off the horizontal.
    expectNear(stick->knobOffset(), {120.0f, 0.0f}, 0.5f);
    send(key(SDL_KEYUP, SDL_SCANCODE_W));
    send(key(SDL_KEYUP, SDL_SCANCODE_RIGHT));
    EXPECT_EQ(input->keyAxes(), glm::vec2(off, -1.0f));
    send(key(SDL_KEYUP, SDL_SCANCODE_S));
    EXPECT_EQ(input->keyAxes(), glm::vec2(0.0f));  // nothing held: no lean
    // S goes down again so that a key is held for both the scripted sum and the loss of focus
    // below.
    send(key(SDL_KEYDOWN, SDL_SCANCODE_S));

    input->setScriptedAxes({1.0f, 1.0f});
    expectNear(axes(), {1.0f, 0.0f});  // (off, -1) from S plus (1, 1)
    input->setScriptedAxes({0.0f, 0.0f});

    // Once focus is gone the release of S may never arrive, so held keys must be dropped here or
    // the stick would stay pulled down.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(focus);
    expectNear(axes(), {0.0f, 0.0f});
}

TEST_F(JoystickTest, HiddenJoystickGivesNothingAndLetsGoOfItsPointer) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 360, 1024));
    send(mouse(SDL_MOUSEMOTION, 480, 1024));
    send(key(SDL_KEYDOWN, SDL_SCANCODE_D));
    stick->object().setActive(false);
    expectNear(axes(), {0.0f, 0.0f});
    EXPECT_FALSE(stick->pressed());
    stick->object().setActive(true);
    // The button was never released. Had the drag survived, this position would give -1 and cancel
    // the +1 from D, so a reading of 1 shows that it was let go.
    send(mouse(SDL_MOUSEMOTION, 240, 1024));
    expectNear(axes(), {1.0f, 0.0f});  // only the key remains; the old drag is gone
}

TEST_F(JoystickTest, SitsInTheSafeAreaWhereItsOrientationPutsItSizedWithTheCanvas) {
    // The centre is the safe area's corner plus the anchor times its size: 100 + 0.25 x 1180 = 395
    // across in the third case. The radius follows the smaller ratio of the screen to a 720 x 1280
    // canvas, or 1280 x 720 in landscape: 1024 / 1280 = 0.8 gives 96.
    struct Case { int width, height; glm::vec2 safeMin, safeMax, centre; float radius; };
    stick->landscapeAnchor = {0.25f, 0.75f};
    for (const Case c : {Case{720, 1280, {0, 0}, {720, 1280}, {360, 1024}, 120},
                         Case{1080, 1920, {0, 100}, {1080, 1900}, {540, 100 + 0.8f * 1800}, 180},  // a notch and a home bar
                         Case{1280, 720, {100, 0}, {1280, 720}, {100 + 0.25f * 1180, 540}, 120},  // landscape: at the side
                         Case{1024, 768, {0, 0}, {1024, 768}, {256, 576}, 96}}) {                // 4:3: a longer canvas
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto& screen = world.runtime.services().get<engine::Screen>();
        screen.resize(c.width, c.height);
        screen.safeMin = c.safeMin;
        screen.safeMax = c.safeMax;
        expectNear(stick->baseCenter(), c.centre, 1e-3f);
        EXPECT_FLOAT_EQ(stick->radiusPixels(), c.radius);
    }
}

TEST(Vibration, RecordsEveryRequestWithoutADevice) {
    // The record is static and so shared by the whole process; clearing it first keeps the count
    // of 2 independent of what ran before.
    engine::Vibration::resetRecord();
    engine::Vibration::vibrate(35);
    engine::Vibration::vibrate(80);
    EXPECT_EQ(engine::Vibration::count(), 2);
    EXPECT_EQ(engine::Vibration::lastMilliseconds(), 80);
    EXPECT_FALSE(engine::Vibration::lastPlayed());
}

}  // namespace
