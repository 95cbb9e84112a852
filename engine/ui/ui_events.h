#pragma once

#include "engine/core/process_service.h"
#include "engine/input/pointer_listener.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Button;
class Runtime;
class Scene;
class Screen;

// Presses a button when a pointer goes up on the button it went down on. Feed it either way:
//  - as a pointer listener of engine::Input (constructed with the runtime and screen), added
//    before any on-screen joystick so that presses on buttons do not also steer; or
//  - by handing it raw SDL events with handleEvent().
// Not both, or a tap is seen twice.
class UiEvents : public ProcessService, public PointerListener {
public:
    UiEvents() = default;
    UiEvents(Runtime& runtime, const Screen& screen) : runtime_(&runtime), screen_(&screen) {}

    // True when the pointer went down on a button (the press is taken).
    bool pointerDown(Scene& scene, const Screen& screen, std::int64_t pointer, glm::vec2 pixel);
    // Presses the button when it is the one the pointer went down on. True when one was pressed.
    bool pointerUp(Scene& scene, const Screen& screen, std::int64_t pointer, glm::vec2 pixel);
    // Mouse (left button) and touch events; true when the event went down on a button.
    bool handleEvent(Scene& scene, const Screen& screen, const SDL_Event& event);

    bool pointerPressed(std::int64_t pointer, glm::vec2 position) override;
    void pointerReleased(std::int64_t pointer, glm::vec2 position) override;
    void sceneUnloading(Scene& scene) override;

private:
    struct Held {
        std::int64_t pointer;
        Scene* scene;
        Button* button;
    };
    void release(Scene& scene, const Held& held);

    Runtime* runtime_ = nullptr;
    const Screen* screen_ = nullptr;
    std::vector<Held> held_;
};

}  // namespace engine
