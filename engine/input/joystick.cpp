/*
 * Merges an on-screen drag with the keys, gamepad and script axes held by Input. While enabled,
 * the joystick is registered as a pointer listener, and its three pointer methods track the one
 * pointer that grabbed it. Nothing is cached: axes() and knobOffset() work from the current
 * pointer position and screen each time they are called. Drags are kept with y down, and axes()
 * flips them to y up.
 */
#include "engine/input/joystick.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_list.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_layout.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Idempotent: a value it returned passes through unchanged, so axes played back from a
// recording are exactly the ones recorded.
glm::vec2 clampToUnitCircle(glm::vec2 v) {
    const float length = glm::length(v);
    // Dividing by the length can round to just above 1; the slack keeps a second pass from
    // dividing again. (1, 1) becomes about (0.707, 0.707).
    return length > 1.0f + 1e-5f ? v / length : v;
}

}  // namespace

const Screen& Joystick::screen() const {
    static const Screen fallback;
    const Screen* s = runtime().services().find<Screen>();
    return s ? *s : fallback;
}

Input* Joystick::input() const { return runtime().services().find<Input>(); }

glm::vec2 Joystick::baseCenter() const {
    const Screen& s = screen();
    // With a safe area from (0, 100) to (1000, 2100), an anchor of (0.5, 0.8) gives (500, 1700).
    return s.safeMin + (s.portrait() ? anchor : landscapeAnchor) * (s.safeMax - s.safeMin);
}

float Joystick::radiusPixels() const { return radius * UiLayout::canvasScale(screen()); }

glm::vec2 Joystick::dragFraction() const {
    const float r = radiusPixels();
    if (!pressed_ || r <= 0.0f) return glm::vec2(0.0f);
    return clampToUnitCircle((pointerPosition_ - baseCenter()) / r);
}

glm::vec2 Joystick::axes() const {
    if (!isActiveAndEnabled()) return glm::vec2(0.0f);
    glm::vec2 sum{0.0f};
    const glm::vec2 drag = dragFraction();
    // Past the dead zone the drag counts in full, without rescaling, so the output jumps from 0 to
    // deadZone.
    if (glm::length(drag) >= deadZone) sum += glm::vec2(drag.x, -drag.y);
    if (const Input* in = input()) sum += in->keyAxes() + in->stickAxes() + in->scriptedAxes();
    return clampToUnitCircle(sum);
}

glm::vec2 Joystick::knobOffset() const {
    // A held knob follows the finger even inside the dead zone; otherwise it shows the other
    // sources, flipped back to y down.
    if (pressed_) return dragFraction() * radiusPixels();
    const glm::vec2 a = axes();
    return glm::vec2(a.x, -a.y) * radiusPixels();
}

bool Joystick::pointerPressed(std::int64_t pointer, glm::vec2 position) {
    // A second finger is refused while one holds the stick, which leaves its press to other
    // listeners.
    if (pressed_ || !isActiveAndEnabled()) return false;
    if (glm::length(position - baseCenter()) > radiusPixels() * hitScale) return false;
    pressed_ = true;
    pointer_ = pointer;
    pointerPosition_ = position;
    return true;
}

void Joystick::pointerMoved(std::int64_t pointer, glm::vec2 position) {
    if (pressed_ && pointer == pointer_) pointerPosition_ = position;
}

void Joystick::pointerReleased(std::int64_t pointer, glm::vec2 /*position*/) {
    if (pressed_ && pointer == pointer_) pressed_ = false;
}

void Joystick::onEnable() {
    Input& in = Input::of(runtime().services());
    in.addPointerListener(*this);
    registeredWith_ = &in;
    SceneList<Joystick>::of(scene()).add(*this);
}

void Joystick::onDisable() {
    // Input outlives every scene, so the pointer it was given is still good here.
    if (registeredWith_) registeredWith_->removePointerListener(*this);
    registeredWith_ = nullptr;
    // Once unregistered, the joystick would miss the release, so a drag in progress is dropped
    // here.
    pressed_ = false;
    SceneList<Joystick>::of(scene()).remove(*this);
}

}  // namespace engine
