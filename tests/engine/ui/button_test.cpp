/*
 * Checks buttons at three depths: which button lies under a point, what pressing one sets off, and
 * how pointer or SDL events turn into presses. Tests build their objects through the fixture,
 * activate the scene, and then probe it. A press goes from a pointer event through the hit test to
 * the button, which messages the components its bindings target and then runs its code callbacks.
 * A recording component on a target object shows which messages arrived and in what order.
 */
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_hit_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Button;
using engine::SceneObject;

// Takes every message and keeps it.
class Receiver : public engine::Component {
public:
    std::vector<std::pair<std::string, int>> got;
    // The view is copied into a string because the text it refers to need not outlive the call.
    bool onMessage(std::string_view message, int value) override {
        got.emplace_back(std::string(message), value);
        return true;
    }
};

class UiButtons : public ::testing::Test {
protected:
    engine::Runtime runtime;
    // Built from runtime, so it must stay declared after it; members are destroyed in reverse
    // order, which lets the scene go first.
    engine::Scene scene{runtime, "ui"};
    engine::Screen screen;

    // A button centred at (x, y) pixels (the canvas is 720x1280 at scale 1), 200x200.
    Button& button(const std::string& name, float x, float y, SceneObject* parent = nullptr) {
        SceneObject& o = scene.createObject(name, parent);
        auto& r = o.addComponent<engine::ScreenRect>();
        // Anchored at the canvas's top-left corner, where y grows upwards, so a pixel y counted
        // downwards is negated. The centre pivot makes (x, y) the middle: button(300, 300) covers
        // 200 to 400 on both axes.
        r.place({0, 1}, {200, 200}, {x, -y});
        r.pivot = {0.5f, 0.5f};
        o.addComponent<engine::IconImage>();
        return o.addComponent<Button>();
    }
    Button* at(float x, float y) { return engine::UiHitTest::buttonAt(scene, screen, {x, y}); }
};

TEST_F(UiButtons, HitTestTakesTheTopmostPressableButton) {
    Button& below = button("below", 300, 300);
    Button& above = button("above", 400, 300);
    scene.activate();

    // below covers x 200 to 400 and above covers 300 to 500, both with y 200 to 400. So x 250
    // meets one button, x 350 meets both, and the last two points miss both.
    EXPECT_EQ(at(250, 300), &below);
    EXPECT_EQ(at(350, 300), &above) << "the later sibling is drawn on top";
    EXPECT_EQ(at(650, 300), nullptr);
    EXPECT_EQ(at(350, 450), nullptr);

    above.interactable = false;
    EXPECT_EQ(at(350, 300), &below) << "a button that cannot be pressed is skipped";
    // Each state is put back before the next is changed, so every expectation tests a single
    // reason for skipping.
    above.interactable = true;
    above.object().setActive(false);
    EXPECT_EQ(at(350, 300), &below) << "an inactive button is skipped";
    above.object().setActive(true);
    above.setEnabled(false);
    EXPECT_EQ(at(350, 300), &below) << "a disabled button is skipped";
}

TEST_F(UiButtons, HitTestFollowsNestingAndPointerBlockers) {
    Button& parent = button("parent", 360, 640);
    Button& child = button("child", 0, 0, &parent.object());
    child.object().getComponent<engine::ScreenRect>()->place({1, 1}, {40, 40});  // parent's top-right corner
    SceneObject& cover = scene.createObject("cover");
    cover.addComponent<engine::ScreenRect>().stretch();
    auto& img = cover.addComponent<engine::IconImage>();
    scene.activate();

    // The parent covers x 260 to 460 and y 540 to 740, so this point is inside both buttons and
    // the nested one must win.
    EXPECT_EQ(at(455, 545), &child);
    EXPECT_EQ(at(400, 640), &parent);
    // The cover was created last and already spans the canvas; the hit above went through it, so
    // this flag alone makes the difference.
    img.raycastTarget = true;
    EXPECT_EQ(at(400, 640), nullptr) << "a full-screen pointer target over the button takes the hit";
}

TEST_F(UiButtons, PressRunsContentBindingsThenCodeCallsOnlyWhenPressable) {
    Button& b = button("b", 300, 300);
    SceneObject& target = scene.createObject("target");
    auto& receiver = target.addComponent<Receiver>();
    b.bindings.push_back({&target, "", "SetGameStartUI", 0});
    b.bindings.push_back({&target, "ScreenRect", "NotForReceiver", 1});  // class filter excludes it
    b.bindings.push_back({&target, "", "LoadScene", 7});
    std::vector<std::string> order;
    // Stores how many messages had arrived when the callback ran; "code:2" proves that both
    // matching bindings went first.
    b.onPress.push_back([&] { order.push_back("code:" + std::to_string(receiver.got.size())); });
    scene.activate();

    EXPECT_TRUE(b.press());
    ASSERT_EQ(receiver.got.size(), 2u);
    EXPECT_EQ(receiver.got[0], (std::pair<std::string, int>{"SetGameStartUI", 0}));
    EXPECT_EQ(receiver.got[1], (std::pair<std::string, int>{"LoadScene", 7}));
    EXPECT_EQ(order, std::vector<std::string>{"code:2"});

    b.interactable = false;
    EXPECT_FALSE(b.press());
    b.interactable = true;
    b.object().setActive(false);
    EXPECT_FALSE(b.press());
    // The count is still 2, so neither refused press sent a message.
    EXPECT_EQ(receiver.got.size(), 2u);
}

// A button with something to say when it is not pressable takes the tap and says it, instead
// of letting the tap through to what lies below; its own calls stay unmade.
TEST_F(UiButtons, ANotPressableButtonWithRefusalCallsTakesTheTapAndRefuses) {
    Button& below = button("below", 300, 300);
    Button& above = button("above", 400, 300);
    SceneObject& target = scene.createObject("target");
    auto& receiver = target.addComponent<Receiver>();
    above.bindings.push_back({&target, "", "Upgrade", 0});
    above.refusedBindings.push_back({&target, "", "Refuse", 2});
    scene.activate();

    // With refusal calls present, the hit test keeps this button although it cannot be pressed,
    // and press() returns true for a refusal too.
    above.interactable = false;
    EXPECT_EQ(at(350, 300), &above);
    EXPECT_TRUE(above.press());
    ASSERT_EQ(receiver.got.size(), 1u);
    EXPECT_EQ(receiver.got[0], (std::pair<std::string, int>{"Refuse", 2}));

    above.interactable = true;
    EXPECT_TRUE(above.press());
    EXPECT_EQ(receiver.got.back().first, "Upgrade") << "pressable, it makes its own calls only";
    EXPECT_EQ(receiver.got.size(), 2u);

    above.interactable = false;
    above.object().setActive(false);
    EXPECT_FALSE(above.press()) << "hidden, it neither presses nor refuses";
    // Refusal calls do not keep a hidden button in the hit test, so the tap reaches the one below.
    EXPECT_EQ(at(350, 300), &below);
    EXPECT_EQ(receiver.got.size(), 2u);
}

TEST_F(UiButtons, EventsPressOnlyWhenUpLandsOnTheButtonThePointerWentDownOn) {
    Button& a = button("a", 200, 300);
    Button& other = button("other", 500, 300);
    int pressesA = 0, pressesOther = 0;
    a.onPress.push_back([&] { ++pressesA; });
    other.onPress.push_back([&] { ++pressesOther; });
    scene.activate();
    engine::UiEvents events;

    EXPECT_TRUE(events.pointerDown(scene, screen, 1, {200, 300}));
    EXPECT_TRUE(a.held);
    // The release is 10 pixels away from the press but still inside the button, which covers x 100
    // to 300.
    EXPECT_TRUE(events.pointerUp(scene, screen, 1, {210, 310}));
    EXPECT_FALSE(a.held);
    EXPECT_EQ(pressesA, 1);

    events.pointerDown(scene, screen, 1, {200, 300});
    EXPECT_FALSE(events.pointerUp(scene, screen, 1, {500, 300})) << "dragged onto another button";
    events.pointerDown(scene, screen, 2, {650, 900});
    EXPECT_FALSE(events.pointerUp(scene, screen, 2, {200, 300})) << "went down on nothing";
    EXPECT_EQ(pressesA, 1);
    EXPECT_EQ(pressesOther, 0);

    // Two fingers at once, each on its own button.
    events.pointerDown(scene, screen, 3, {200, 300});
    // The fingers lift in the opposite order to how they landed, so the pressed button has to be
    // remembered per pointer id.
    events.pointerDown(scene, screen, 4, {500, 300});
    events.pointerUp(scene, screen, 4, {500, 300});
    events.pointerUp(scene, screen, 3, {200, 300});
    EXPECT_EQ(pressesA, 2);
    EXPECT_EQ(pressesOther, 1);

    // Made unpressable while held: the release does nothing.
    events.pointerDown(scene, screen, 5, {200, 300});
    // The button has no refusal calls, so once unpressable it has nothing to do with the release.
    a.interactable = false;
    EXPECT_FALSE(events.pointerUp(scene, screen, 5, {200, 300}));
    EXPECT_EQ(pressesA, 2);
}

TEST_F(UiButtons, SdlMouseAndTouchEventsReachTheButton) {
    Button& a = button("a", 360, 640);
    int presses = 0;
    a.onPress.push_back([&] { ++presses; });
    scene.activate();
    engine::UiEvents events;

    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 9;
    // SDL gives finger positions as fractions of the window: 0.5 of 720x1280 is (360, 640), the
    // button's centre.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    EXPECT_TRUE(events.handleEvent(scene, screen, e));
    e.type = SDL_FINGERUP;
    events.handleEvent(scene, screen, e);
    EXPECT_EQ(presses, 1);

    // The mouse copy SDL makes of a touch is ignored, so one tap is one press.
    e = SDL_Event{};
    // SDL_Event is a union, so it is cleared before the mouse fields are filled in. Mouse
    // positions are whole window coordinates, not fractions.
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.x = 360;
    e.button.y = 640;
    EXPECT_FALSE(events.handleEvent(scene, screen, e));
    // Any id other than SDL_TOUCH_MOUSEID marks a real mouse, so the same click now counts.
    e.button.which = 0;
    EXPECT_TRUE(events.handleEvent(scene, screen, e));
    e.type = SDL_MOUSEBUTTONUP;
    events.handleEvent(scene, screen, e);
    EXPECT_EQ(presses, 2);
}

}  // namespace
