/*
 * Moves an object about its rest position in a coroutine. Begin restarts the routine, and Shake
 * sets random offsets from _startPos until vibrationdata's time has run out, then puts the object
 * back.
 */
#include "game/presentation/shake_object_script.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

#include <glm/geometric.hpp>

namespace game {

namespace {

glm::vec3 insideUnitSphere(engine::Random& random) {
    // Draws from the cube until a point falls inside the ball, which keeps offsets evenly spread;
    // about 52% of draws pass.
    for (;;) {
        const glm::vec3 p{random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace

void ShakeObjectScript::Begin() {
    // Without this stop, two routines would move the object at once.
    stopRoutine("Shake");
    startRoutine("Shake", Shake());
}

engine::Routine ShakeObjectScript::Shake() {
    _timer = 0.0f;
    if (!vibrationdata) {
        engine::log::warning(object().name + ": ShakeObjectScript has no vibrationdata");
        object().setPosition(_startPos);
        co_return;
    }
    for (;;) {
        // With _time 0.06, no delay and frames of 1/60 s, _timer reaches 0.067 after four offsets,
        // and the fifth pass restores the position.
        if (_timer >= vibrationdata->_time) {
            object().setPosition(_startPos);
            co_return;
        }
        // Counts frame time, not the time waited between offsets.
        _timer += static_cast<float>(runtime().clock.deltaTime);
        _randomPos = _startPos + insideUnitSphere(runtime().random) * vibrationdata->_distance;
        object().setPosition(_randomPos);
        const float pause = vibrationdata->delayBetweenShakes();
        if (pause > 0.0f) co_await engine::waitSeconds(pause);
        else co_await engine::nextFrame();
    }
}

}  // namespace game
