#pragma once

#include "engine/core/process_service.h"
#include "engine/core/service_registry.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Button;
class PointerListener;
class Screen;

// Process-wide input: keyboard, gamepad left stick, touches and mouse. The window service
// passes every SDL event it polls to handleEvent(). Axes are x right, y up, each in -1..1.
class Input : public ProcessService {
public:
    static constexpr std::int64_t kMousePointer = -1;
    static constexpr float kStickDeadZone = 0.2f;

    struct Pointer {
        std::int64_t id = 0;
        glm::vec2 position{0.0f};
        PointerListener* owner = nullptr;  // the listener that took its press
    };

    Input() = default;
    // Touch positions are scaled to this screen (SDL gives them as fractions of the window).
    explicit Input(const Screen* screen) : screen_(screen) {}
    ~Input() override;

    // The process's input service, made on first use for the registry's screen.
    static Input& of(ProcessServices& services);

    void handleEvent(const SDL_Event& event);

    // WASD and the arrow keys. A thumb on a stick is never exactly on an axis, and a movement
    // rule may rely on that (walking only with both axes off zero); so a key that gives one axis
    // alone also gives kKeyOffAxis on the other, which walks straight to the eye.
    static constexpr float kKeyOffAxis = 1e-3f;
    glm::vec2 keyAxes() const;
    // The first connected gamepad's left stick, past its dead zone.
    glm::vec2 stickAxes() const;
    // Axes set by an input script; they hold until the next setting.
    glm::vec2 scriptedAxes() const { return scripted_; }
    void setScriptedAxes(glm::vec2 axes) { scripted_ = axes; }

    bool keyDown(SDL_Scancode key) const;
    // Presses of the key so far (repeats of a held key not counted): a tap that goes down and up
    // between two frames still counts.
    int keyPresses(SDL_Scancode key) const;
    // Pointers held down now.
    const std::vector<Pointer>& pointers() const { return pointers_; }

    void addPointerListener(PointerListener& listener);
    void removePointerListener(PointerListener& listener);

    // Presses a button for the player (a tap, an input script, the built-in player). Returns
    // whether it ran; the watcher hears of every press that ran, in order.
    bool pressButton(Button& button);
    std::function<void(Button&)> pressWatcher;

private:
    void press(std::int64_t id, glm::vec2 position);
    void move(std::int64_t id, glm::vec2 position);
    void release(std::int64_t id, glm::vec2 position);
    void releaseAll();
    void countPress(SDL_Scancode key);
    glm::vec2 touchPosition(float x, float y) const;
    void openController(int deviceIndex);
    void closeController(SDL_JoystickID instance);

    const Screen* screen_ = nullptr;
    std::vector<SDL_Scancode> keys_;
    std::vector<std::pair<SDL_Scancode, int>> presses_;
    std::vector<Pointer> pointers_;
    std::vector<PointerListener*> listeners_;
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID instance = -1;
        glm::vec2 stick{0.0f};  // raw, y down as SDL reports it
    };
    std::vector<Pad> pads_;
    glm::vec2 scripted_{0.0f};
};

}  // namespace engine
