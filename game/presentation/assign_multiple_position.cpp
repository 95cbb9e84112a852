/*
 * Slides a set of screen rectangles between two places each, staggered in time. AssignPosition and
 * CloseEverything, called directly or through a message of the same name, both run slideAll, which
 * pairs the three lists by index and starts one tween per rectangle. onEnable can start an opening
 * by itself, and onDisable drops the tweens.
 */
#include "game/presentation/assign_multiple_position.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_service.h"

#include <algorithm>

namespace game {

namespace {

engine::TweenId slide(engine::TweenService& tweens, engine::ScreenRect& rect, glm::vec3 to, float duration,
                      float delay, engine::Ease ease) {
    // The tween calls these lambdas after slide has returned, so they hold a pointer by value; the
    // rectangle has to outlive the tween.
    engine::ScreenRect* r = &rect;
    return tweens.vec2(
        rect.object(), [r] { return r->anchoredPosition; }, [r](glm::vec2 v) { r->anchoredPosition = v; },
        glm::vec2(to.x, to.y), {.duration = duration, .delay = delay, .ease = ease});
}

}  // namespace

void AssignMultiplePosition::onEnable() {
    if (!ObjToPosition.empty() && OnEnableBool) AssignPosition();
}

void AssignMultiplePosition::onDisable() {
    auto* tweens = scene().services().find<engine::TweenService>();
    if (!tweens) return;
    // Dropped rather than paused: nothing resumes them.
    for (engine::ScreenRect* rect : ObjToPosition)
        if (rect) tweens->kill(rect->object());
}

bool AssignMultiplePosition::onMessage(std::string_view message, int) {
    if (message == "AssignPosition") { AssignPosition(); return true; }
    if (message == "CloseEverything") { CloseEverything(); return true; }
    return false;
}

std::size_t AssignMultiplePosition::usableCount() {
    // The shortest list decides: 5 objects, 4 starts and 3 ends give 3, so slideAll never indexes
    // past an end.
    const std::size_t n = std::min({ObjToPosition.size(), PositionsStart.size(), PositionsEnd.size()});
    if (n < ObjToPosition.size() && !warned_) {
        warned_ = true;
        engine::log::warning(object().name + ": AssignMultiplePosition has " + std::to_string(ObjToPosition.size()) +
                             " objects but only " + std::to_string(n) + " start and end positions");
    }
    return n;
}

void AssignMultiplePosition::AssignPosition() { slideAll(true); }

void AssignMultiplePosition::CloseEverything() { slideAll(false); }

void AssignMultiplePosition::slideAll(bool opening) {
    auto& tweens = engine::TweenService::of(scene());
    float d = initialDelay;
    const std::size_t n = usableCount();
    for (std::size_t i = 0; i < n; ++i) {
        if (engine::ScreenRect* rect = ObjToPosition[i]) {
            // Ends a slide still under way, which would otherwise write anchoredPosition alongside
            // the new one.
            tweens.kill(rect->object());
            // Opening always starts from the start place; closing slides back from where it stands.
            if (opening) rect->anchoredPosition = {PositionsStart[i].x, PositionsStart[i].y};
            slide(tweens, *rect, opening ? PositionsEnd[i] : PositionsStart[i], speed, d, SpeedType);
        }
        // Outside the null check, so an empty entry keeps its turn: with initialDelay 0.2 and
        // DelayFactor 0.1, entry 2 starts at 0.4 whatever entry 1 holds.
        d += DelayFactor;
    }
}

}  // namespace game
