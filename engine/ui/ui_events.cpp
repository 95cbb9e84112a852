/*
 * Turns pointer downs and ups into button presses. A down remembers the pointer, scene and button
 * found by the hit test; an up takes that entry out and presses the button only if the hit test
 * finds the same one again. Raw SDL events and the listener callbacks both end in pointerDown()
 * and pointerUp(), which share the list of held entries.
 */
#include "engine/ui/ui_events.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_hit_test.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::int64_t kMouse = -1;
}  // namespace

bool UiEvents::pointerDown(Scene& scene, const Screen& screen, std::int64_t pointer, glm::vec2 pixel) {
    // A repeated down without an up replaces the earlier entry, so a pointer has at most one.
    held_.erase(std::remove_if(held_.begin(), held_.end(), [&](const Held& h) { return h.pointer == pointer; }),
                held_.end());
    Button* b = UiHitTest::buttonAt(scene, screen, pixel);
    if (!b) return false;
    b->held = true;
    held_.push_back({pointer, &scene, b});
    return true;
}

void UiEvents::release(Scene& scene, const Held& held) {
    // The button may be gone by now; touch it only if the scene still has it.
    scene.forEachComponent<Button>([&](Button& b) {
        // The remembered pointer is only compared, not followed, so a destroyed button does no
        // harm here.
        if (&b == held.button) b.held = false;
    });
}

bool UiEvents::pointerUp(Scene& scene, const Screen& screen, std::int64_t pointer, glm::vec2 pixel) {
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.pointer == pointer; });
    if (it == held_.end()) return false;
    // A copy, because erasing the entry invalidates the iterator.
    const Held held = *it;
    held_.erase(it);
    if (held.scene != &scene) return false;
    // Comes before the hit test so that the held state ends even when the pointer went up
    // somewhere else.
    release(scene, held);
    Button* b = UiHitTest::buttonAt(scene, screen, pixel);
    if (!b || b != held.button) return false;
    // Through the input service when there is one, so that a recording hears of the tap.
    return runtime_ ? Input::of(runtime_->services()).pressButton(*b) : b->press();
}

bool UiEvents::handleEvent(Scene& scene, const Screen& screen, const SDL_Event& e) {
    auto mousePixel = [&](Uint32 windowId, int x, int y) {
        glm::vec2 p(static_cast<float>(x), static_cast<float>(y));
        // Window points to drawable pixels on high-density screens.
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            // In an 800 x 600 window with 1600 x 1200 drawable pixels, the point (100, 50) becomes
            // (200, 100).
            if (ww > 0 && wh > 0) p *= glm::vec2(screen.size()) / glm::vec2(static_cast<float>(ww), static_cast<float>(wh));
        }
        return p;
    };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a touch as a mouse event with this id. The finger cases handle
        // touches, so taking both would count one tap twice.
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return false;
        return pointerDown(scene, screen, kMouse, mousePixel(e.button.windowID, e.button.x, e.button.y));
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return false;
        // The result is dropped because only a down on a button is reported as taken.
        pointerUp(scene, screen, kMouse, mousePixel(e.button.windowID, e.button.x, e.button.y));
        return false;
    case SDL_FINGERDOWN:
        // SDL gives finger positions as fractions of the window, hence the scaling by the screen
        // size.
        return pointerDown(scene, screen, static_cast<std::int64_t>(e.tfinger.fingerId),
                           glm::vec2(e.tfinger.x, e.tfinger.y) * screen.size());
    case SDL_FINGERUP:
        pointerUp(scene, screen, static_cast<std::int64_t>(e.tfinger.fingerId),
                  glm::vec2(e.tfinger.x, e.tfinger.y) * screen.size());
        return false;
    default:
        return false;
    }
}

bool UiEvents::pointerPressed(std::int64_t pointer, glm::vec2 position) {
    Scene* scene = runtime_ ? runtime_->scene() : nullptr;
    return scene && screen_ && pointerDown(*scene, *screen_, pointer, position);
}

void UiEvents::pointerReleased(std::int64_t pointer, glm::vec2 position) {
    Scene* scene = runtime_ ? runtime_->scene() : nullptr;
    if (scene && screen_) pointerUp(*scene, *screen_, pointer, position);
}

// Entries must not outlive their scene: a new scene at the same address would pass the comparison
// in pointerUp().
void UiEvents::sceneUnloading(Scene& scene) {
    held_.erase(std::remove_if(held_.begin(), held_.end(), [&](const Held& h) { return h.scene == &scene; }),
                held_.end());
}

}  // namespace engine
