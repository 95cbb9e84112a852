/*
 * Turns SDL events into two kinds of input: state that callers poll (held keys, press counts, the
 * left stick) and pointer calls sent to listeners. Everything enters through handleEvent. Mouse
 * and fingers share one path, told apart by id: press offers the pointer to the listeners in the
 * order they were added, the first to accept becomes its owner, and later moves and the release go
 * to that owner alone. Listeners are called from within handleEvent and may call back in, so the
 * pointer code finishes its own list changes before calling out, or searches again afterwards.
 */
#include "engine/input/input.h"

#include "engine/input/pointer_listener.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The negative range is one step longer: -32768 / 32767 falls just below -1, and the clamp brings
// it back to -1.
float stickValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Touches arrive as finger events too; their mouse copies would press twice.
bool isLeftMouseButton(const SDL_MouseButtonEvent& b) {
    return b.which != SDL_TOUCH_MOUSEID && b.button == SDL_BUTTON_LEFT;
}

glm::vec2 positionOf(const SDL_MouseButtonEvent& b) { return {static_cast<float>(b.x), static_cast<float>(b.y)}; }

}  // namespace

Input::~Input() {
    // SDL may already be shut down by the window service; its controllers went with it then.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (auto& pad : pads_) SDL_GameControllerClose(pad.controller);
}

// The Screen is passed on only when this call creates the Input; it is null if none is registered
// by then.
Input& Input::of(ProcessServices& services) { return services.findOrEmplace<Input>(services.find<Screen>()); }

// SDL gives finger positions as fractions of the window, mouse positions in window units. Scaling
// puts both in one space: (0.5, 0.25) on an 800 by 600 screen becomes (400, 150).
glm::vec2 Input::touchPosition(float x, float y) const {
    const glm::vec2 size = screen_ ? screen_->size() : Screen{}.size();
    return {x * size.x, y * size.y};
}

void Input::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
        if (!keyDown(e.key.keysym.scancode)) keys_.push_back(e.key.keysym.scancode);
        // Auto-repeat keeps a key held but is not a new press, so holding it counts once.
        if (!e.key.repeat) countPress(e.key.keysym.scancode);
        break;
    case SDL_KEYUP:
        keys_.erase(std::remove(keys_.begin(), keys_.end(), e.key.keysym.scancode), keys_.end());
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (isLeftMouseButton(e.button)) press(kMousePointer, positionOf(e.button));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            move(kMousePointer, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        if (isLeftMouseButton(e.button)) release(kMousePointer, positionOf(e.button));
        break;
    case SDL_FINGERDOWN:
        press(static_cast<std::int64_t>(e.tfinger.fingerId), touchPosition(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        move(static_cast<std::int64_t>(e.tfinger.fingerId), touchPosition(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        release(static_cast<std::int64_t>(e.tfinger.fingerId), touchPosition(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For this event SDL puts a device index in `which`; for removal, and for axis motion, it
        // is the instance id.
        openController(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeController(e.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION:
        for (auto& pad : pads_) {
            if (pad.instance != e.caxis.which) continue;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.stick.x = stickValue(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.stick.y = stickValue(e.caxis.value);
        }
        break;
    case SDL_WINDOWEVENT:
        // Keys and pointers released while the window is away never report their release.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            keys_.clear();
            releaseAll();
        }
        break;
    default:
        break;
    }
}

void Input::countPress(SDL_Scancode key) {
    for (auto& [k, n] : presses_)
        if (k == key) {
            ++n;
            return;
        }
    presses_.emplace_back(key, 1);
}

int Input::keyPresses(SDL_Scancode key) const {
    for (const auto& [k, n] : presses_)
        if (k == key) return n;
    return 0;
}

bool Input::keyDown(SDL_Scancode key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

glm::vec2 Input::keyAxes() const {
    auto held = [&](SDL_Scancode a, SDL_Scancode b) { return keyDown(a) || keyDown(b); };
    glm::vec2 axes{0.0f};
    if (held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT)) axes.x += 1.0f;
    if (held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT)) axes.x -= 1.0f;
    if (held(SDL_SCANCODE_W, SDL_SCANCODE_UP)) axes.y += 1.0f;
    if (held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN)) axes.y -= 1.0f;
    // When exactly one axis is zero, that axis gets kKeyOffAxis: D alone gives (1, kKeyOffAxis),
    // while D with W stays (1, 1) and no keys, or opposite keys that cancel out, stay (0, 0).
    if ((axes.x == 0.0f) != (axes.y == 0.0f)) (axes.x == 0.0f ? axes.x : axes.y) = kKeyOffAxis;
    return axes;
}

glm::vec2 Input::stickAxes() const {
    if (pads_.empty()) return glm::vec2(0.0f);
    // The controller opened earliest drives the axes; when it is closed, the next in the list
    // takes over.
    const glm::vec2 raw = pads_.front().stick;
    const float length = std::sqrt(raw.x * raw.x + raw.y * raw.y);
    if (length < kStickDeadZone) return glm::vec2(0.0f);
    // SDL's stick y grows downwards, so it is negated to match keyAxes, where up is positive. Past
    // the dead zone the values are not rescaled, so they start at the zone's edge rather than at
    // zero.
    return {raw.x, -raw.y};
}

void Input::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    for (const auto& pad : pads_)
        if (pad.instance == instance) {
            SDL_GameControllerClose(controller);  // already open: drop the extra reference
            return;
        }
    pads_.push_back(Pad{controller, instance, glm::vec2(0.0f)});
}

void Input::closeController(SDL_JoystickID instance) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it)
        if (it->instance == instance) {
            SDL_GameControllerClose(it->controller);
            pads_.erase(it);
            return;
        }
}

void Input::addPointerListener(PointerListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void Input::removePointerListener(PointerListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
    // A pointer the listener held stays tracked without an owner: its later moves and release
    // reach nobody, and the removed listener gets no final pointerReleased.
    for (auto& p : pointers_)
        if (p.owner == &listener) p.owner = nullptr;
}

bool Input::pressButton(Button& button) {
    if (!button.press()) return false;
    // The watcher hears only of accepted presses, after the button has handled them, so the button
    // must outlive its own press().
    if (pressWatcher) pressWatcher(button);
    return true;
}

void Input::press(std::int64_t id, glm::vec2 position) {
    release(id, position);  // a press without a release in between (lost event) ends the old one
    pointers_.push_back(Pointer{id, position, nullptr});
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        PointerListener* l = listeners_[i];
        if (l->pointerPressed(id, position)) {
            // Looked up again by id, because the listener may have changed pointers_ during the
            // call. If it ended this pointer, no owner is set.
            for (auto& p : pointers_)
                if (p.id == id) p.owner = l;
            break;
        }
    }
}

void Input::move(std::int64_t id, glm::vec2 position) {
    for (auto& p : pointers_) {
        if (p.id != id) continue;
        p.position = position;
        if (p.owner) p.owner->pointerMoved(id, position);
        // Leaves at once, as the owner's call may have invalidated the iteration.
        return;
    }
}

void Input::release(std::int64_t id, glm::vec2 position) {
    for (auto it = pointers_.begin(); it != pointers_.end(); ++it) {
        if (it->id != id) continue;
        PointerListener* owner = it->owner;
        // Erased before the owner is told, so a listener that calls back in finds the pointer
        // already gone; the owner was copied out because the entry dies here.
        pointers_.erase(it);
        if (owner) owner->pointerReleased(id, position);
        return;
    }
}

// Newest first, each at its last known position, so owners get a normal pointerReleased. The loop
// ends because each release removes its entry before calling out, provided listeners do not keep
// pressing new pointers.
void Input::releaseAll() {
    while (!pointers_.empty()) release(pointers_.back().id, pointers_.back().position);
}

}  // namespace engine
