// A gamepad as a player plugs it in: SDL's virtual joystick, heard through a real window (a
// desktop one: a headless window reads no platform events) into the input and the joystick.
#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "helpers/headless_window.h"
#include "helpers/test_world.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class Gamepad : public ::testing::Test {
protected:
    void SetUp() override {
        auto& screen = world.runtime.services().emplace<engine::Screen>();
        input = &world.runtime.services().emplace<engine::Input>(&screen);
        // SDL holds a pad's events back while no window of the app has the focus, and an
        // offscreen window never gets it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        engine::WindowSettings settings;
        settings.width = 360;
        settings.height = 640;
        std::string whyNot;
        try {
            window = &world.runtime.services().emplace<engine::Window>(world.runtime, settings);
        } catch (const std::exception& e) {
            whyNot = std::string("no offscreen GL: ") + e.what();
        }
        ACRE_SKIP_WITHOUT_GL(window, whyNot);
        world.load([&](engine::Scene& s) { stick = &s.createObject("Stick").addComponent<engine::Joystick>(); });
        ASSERT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER)) << "a desktop window listens for gamepads";
        // Six axes and fifteen buttons: SDL maps a virtual pad of this shape as a game controller.
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (pad) SDL_JoystickClose(pad);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
    void lean(float x, float y) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767.0f));
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y * 32767.0f));
        world.frame();
    }
    glm::vec2 axes() const { return {stick->horizontal(), stick->vertical()}; }

    acre_test::TestWorld world;
    engine::Input* input = nullptr;
    engine::Window* window = nullptr;
    engine::Joystick* stick = nullptr;
    SDL_Joystick* pad = nullptr;
    int index = -1;
};

TEST_F(Gamepad, TheLeftStickSteersPastItsDeadZoneUpIsUp) {
    world.frame();  // the pad is heard of and opened
    lean(0.6f, -0.6f);  // SDL's y points down
    EXPECT_NEAR(axes().x, 0.6f, 1e-3f);
    EXPECT_NEAR(axes().y, 0.6f, 1e-3f);
    lean(0.1f, 0.1f);
    EXPECT_EQ(axes(), glm::vec2(0.0f)) << "inside the dead zone";
    lean(1.0f, 0.0f);
    EXPECT_NEAR(axes().x, 1.0f, 1e-3f);
}

TEST_F(Gamepad, ItsButtonsPressNothingAndUnpluggedItLetsGo) {
    world.frame();
    lean(0.0f, -1.0f);
    ASSERT_NEAR(axes().y, 1.0f, 1e-3f);
    for (int b = 0; b < 15; ++b) SDL_JoystickSetVirtualButton(pad, b, SDL_PRESSED);
    world.frame();
    EXPECT_NEAR(axes().y, 1.0f, 1e-3f) << "buttons leave the stick alone";
    EXPECT_TRUE(input->pointers().empty()) << "nor do they tap the screen";
    for (int b = 0; b < 15; ++b) SDL_JoystickSetVirtualButton(pad, b, SDL_RELEASED);

    SDL_JoystickClose(pad);
    pad = nullptr;
    SDL_JoystickDetachVirtual(index);
    index = -1;
    world.frame();
    EXPECT_EQ(axes(), glm::vec2(0.0f)) << "a pad pulled out mid-lean stops steering";
}

}  // namespace
