/*
 * Answers each scale-up request with its own routine, which waits, shows the object and runs two
 * scale tweens one after the other. Requests without an object are dropped.
 */
#include "game/presentation/scale_up_script.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween_service.h"
#include "game/core/delegate_script.h"

namespace game {

void ScaleUpScript::onEnable() { handlers_.add<&ScaleUpScript::ScaleUpFunction>(DelegateScript::scaleup); }

void ScaleUpScript::ScaleUpFunction(engine::SceneObject* obj, float StartDelay, glm::vec3 /*StartPosition*/,
                                    glm::vec3 ScaleUp, glm::vec3 ScaleDown, float Duration) {
    if (!obj) return;
    startRoutine(PopIn(obj, StartDelay, ScaleUp, ScaleDown, Duration));
}

engine::Routine ScaleUpScript::PopIn(engine::SceneObject* obj, float StartDelay, glm::vec3 ScaleUp,
                                     glm::vec3 ScaleDown, float Duration) {
    co_await engine::waitSeconds(StartDelay);
    obj->setActive(true);
    // The object grows from whatever scale it has; the easing is the tween library's default.
    engine::TweenService::of(obj->scene()).scale(*obj, ScaleUp, {.duration = Duration});
    // Waits out the growth so the two tweens do not overlap: with StartDelay 0.5 and Duration 0.2
    // the object shows at 0.5 s, peaks at 0.7 and settles at 0.9.
    co_await engine::waitSeconds(Duration);
    engine::TweenService::of(obj->scene()).scale(*obj, ScaleDown, {.duration = Duration});
    co_await engine::waitSeconds(Duration);
}

}  // namespace game
