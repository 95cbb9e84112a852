/*
 * Runs position, rotation and scale tweens on the component's own object, each with its own
 * switch, timing, ease and loop settings. PlayAnimation starts the enabled ones, either from
 * onEnable or on a message, and StopAnimation ends them on a message, on disable or on
 * destruction.
 */
#include "game/presentation/tween_animation_system.h"

#include "engine/content/euler_angles.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_service.h"

namespace game {

void TweenAnimationSystem::onEnable() {
    if (playOnEnable) PlayAnimation();
}

void TweenAnimationSystem::onDisable() { StopAnimation(); }

void TweenAnimationSystem::onDestroy() { StopAnimation(); }

// Returns true just for the two names handled here; the integer that comes with the message is
// ignored.
bool TweenAnimationSystem::onMessage(std::string_view message, int) {
    if (message == "PlayAnimation") { PlayAnimation(); return true; }
    if (message == "StopAnimation") { StopAnimation(); return true; }
    return false;
}

void TweenAnimationSystem::PlayAnimation() {
    auto& tweens = engine::TweenService::of(scene());
    engine::SceneObject& o = object();
    if (enablePositionAnimation) {
        const engine::TweenSpec spec{.duration = positionSpeed, .delay = positionDelay, .ease = easePosition,
                                     .loops = positionLoop, .loopKind = positionLoopType};
        if (localPosition) tweens.localPosition(o, Movement, spec);
        else tweens.position(o, Movement, spec);
    }
    if (enableRotationAnimation) {
        const engine::TweenSpec spec{.duration = rotationSpeed, .delay = rotationDelay, .ease = easeRotation,
                                     .loops = rotationLoop, .loopKind = rotationLoopType};
        // The target is an orientation, not an amount of turning: 370 degrees about one axis ends
        // where 10 degrees does.
        const glm::quat to = engine::quatFromEulerDegrees(Rotation_);
        if (localRotation) tweens.localRotation(o, to, spec);
        else tweens.rotation(o, to, spec);
    }
    if (enableScaleAnimation) {
        tweens.scale(o, Scale, {.duration = scaleSpeed, .delay = scaleDelay, .ease = easeScale, .loops = scaleLoop,
                                .loopKind = scaleLoopType});
    }
}

// Does nothing if the scene has no tween service. kill receives just the object, so it cannot
// single out the tweens this component started from others on the same object.
void TweenAnimationSystem::StopAnimation() {
    // Stopped tweens are never resumed, so they are dropped where they stand rather than kept
    // paused: an object enabled again and again would otherwise pile up endless paused loops.
    if (auto* tweens = scene().services().find<engine::TweenService>()) tweens->kill(object());
}

}  // namespace game
