#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/input/pointer_listener.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

class Input;
class Screen;

// The on-screen joystick: two axes in -1..1 (right and up positive) from a touch or mouse drag
// that starts on its area, plus the keys, the gamepad stick and an input script. The sources
// add up and the sum is clamped to the unit circle. Off (axes 0) while disabled or hidden.
class Joystick : public Component, public PointerListener {
public:
    // The base's centre as a fraction of the safe area, origin top left: on a portrait screen,
    // and on a landscape one (where a thumb rests at a side rather than below the middle).
    glm::vec2 anchor{0.5f, 0.8f};
    glm::vec2 landscapeAnchor{0.5f, 0.8f};
    float radius = 120.0f;         // in canvas units: it scales with the rest of the UI
    float deadZone = 0.1f;         // drags shorter than this fraction of the radius give 0
    float hitScale = 1.5f;         // presses this many radii from the centre still grab it
    // The soft shadow drawn round the base reaches this many radii: what the joystick covers.
    static constexpr float kShadowScale = 1.12f;

    static void describe(FieldList<Joystick>& f) {
        f.field("anchor", &Joystick::anchor);
        f.field("landscapeAnchor", &Joystick::landscapeAnchor);
        f.field("radius", &Joystick::radius);
        f.field("deadZone", &Joystick::deadZone);
        f.field("hitScale", &Joystick::hitScale);
    }

    float horizontal() const { return axes().x; }
    float vertical() const { return axes().y; }
    glm::vec2 axes() const;

    // For drawing, in screen pixels (origin top left, y down).
    glm::vec2 baseCenter() const;
    float radiusPixels() const;
    float coveredRadiusPixels() const { return radiusPixels() * kShadowScale; }
    glm::vec2 knobOffset() const;
    bool pressed() const { return pressed_; }

    bool pointerPressed(std::int64_t pointer, glm::vec2 position) override;
    void pointerMoved(std::int64_t pointer, glm::vec2 position) override;
    void pointerReleased(std::int64_t pointer, glm::vec2 position) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    const Screen& screen() const;
    Input* input() const;
    // The drag as a fraction of the radius, at most 1 long; y down.
    glm::vec2 dragFraction() const;

    bool pressed_ = false;
    std::int64_t pointer_ = 0;
    glm::vec2 pointerPosition_{0.0f};
    Input* registeredWith_ = nullptr;
};

}  // namespace engine
