/*
 * Scales a list of objects from ScaleStart to ScaleEnd, one after another, when enabled with
 * OnEnableBool set or on the message AssignScales; disabling drops the tweens.
 */
#include "game/presentation/assign_multiple_scale_on_start.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_service.h"

namespace game {

void AssignMultipleScaleOnStart::onEnable() {
    if (!ObjToScale.empty() && OnEnableBool) AssignScales();
}

void AssignMultipleScaleOnStart::onDisable() {
    auto* tweens = scene().services().find<engine::TweenService>();
    if (!tweens) return;
    // Dropped rather than paused: nothing resumes them.
    for (engine::SceneObject* o : ObjToScale)
        if (o) tweens->kill(*o);
}

bool AssignMultipleScaleOnStart::onMessage(std::string_view message, int) {
    if (message == "AssignScales") { AssignScales(); return true; }
    return false;
}

void AssignMultipleScaleOnStart::AssignScales() {
    auto& tweens = engine::TweenService::of(scene());
    float d = initialDelay;
    for (engine::SceneObject* o : ObjToScale) {
        if (o) {
            tweens.kill(*o);
            // Set at once, so a later object waits out its delay at ScaleStart.
            o->localScale = ScaleStart;
            tweens.scale(*o, ScaleEnd, {.duration = speed, .delay = d, .ease = SpeedType});
        }
        // A null entry still uses up its delay step, which keeps the rhythm of the others.
        d += DelayFactor;
    }
}

}  // namespace game
