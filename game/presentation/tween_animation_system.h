/*
 * Declares a component with three independent tween channels, each with its own switch, target,
 * length, delay, easing and loop settings. The describe function lists these fields by name for
 * the engine, and the play and stop methods can be reached by direct call, by message or through
 * the lifecycle hooks.
 */
#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/tween/ease.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace game {

// Plays up to three tweens of its object, set in the scene: position, rotation and scale.
class TweenAnimationSystem : public engine::Component {
public:
    // Read only when enablePositionAnimation is set; localPosition decides which kind of position
    // tween receives it.
    glm::vec3 Movement{0.0f};
    glm::vec3 Rotation_{0.0f};  // degrees
    // The target scale, not a factor on the present one. Left at zero, an enabled scale tween
    // shrinks the object to nothing.
    glm::vec3 Scale{0.0f};
    engine::Ease easePosition = engine::Ease::Linear;
    // When false, nothing moves until PlayAnimation is called or sent as a message.
    bool playOnEnable = true;
    bool enablePositionAnimation = false;
    bool localPosition = false;
    // Used as the tween's duration, so a larger value is slower: 2 takes twice as long as 1. The
    // same holds for rotationSpeed and scaleSpeed.
    float positionSpeed = 1.0f;
    int positionLoop = 0;
    engine::LoopKind positionLoopType = engine::LoopKind::Yoyo;
    float positionDelay = 0.0f;
    bool enableRotationAnimation = false;
    engine::Ease easeRotation = engine::Ease::Linear;
    bool localRotation = false;
    int rotationLoop = 0;
    float rotationSpeed = 1.0f;
    engine::LoopKind rotationLoopType = engine::LoopKind::Yoyo;
    float rotationDelay = 0.0f;
    bool enableScaleAnimation = false;
    engine::Ease easeScale = engine::Ease::Linear;
    engine::LoopKind scaleLoopType = engine::LoopKind::Yoyo;
    float scaleDelay = 0.0f;
    float scaleSpeed = 1.0f;
    int scaleLoop = 0;

    // Pairs each name with its member; a field added to the class needs an entry here too, or the
    // list will not contain it.
    static void describe(engine::FieldList<TweenAnimationSystem>& f) {
        f.field("Movement", &TweenAnimationSystem::Movement);
        f.field("Rotation_", &TweenAnimationSystem::Rotation_);
        f.field("Scale", &TweenAnimationSystem::Scale);
        f.field("easePosition", &TweenAnimationSystem::easePosition);
        f.field("playOnEnable", &TweenAnimationSystem::playOnEnable);
        f.field("enablePositionAnimation", &TweenAnimationSystem::enablePositionAnimation);
        f.field("localPosition", &TweenAnimationSystem::localPosition);
        f.field("positionSpeed", &TweenAnimationSystem::positionSpeed);
        f.field("positionLoop", &TweenAnimationSystem::positionLoop);
        f.field("positionLoopType", &TweenAnimationSystem::positionLoopType);
        f.field("positionDelay", &TweenAnimationSystem::positionDelay);
        f.field("enableRotationAnimation", &TweenAnimationSystem::enableRotationAnimation);
        f.field("easeRotation", &TweenAnimationSystem::easeRotation);
        f.field("localRotation", &TweenAnimationSystem::localRotation);
        f.field("rotationLoop", &TweenAnimationSystem::rotationLoop);
        f.field("rotationSpeed", &TweenAnimationSystem::rotationSpeed);
        f.field("rotationLoopType", &TweenAnimationSystem::rotationLoopType);
        f.field("rotationDelay", &TweenAnimationSystem::rotationDelay);
        f.field("enableScaleAnimation", &TweenAnimationSystem::enableScaleAnimation);
        f.field("easeScale", &TweenAnimationSystem::easeScale);
        f.field("scaleLoopType", &TweenAnimationSystem::scaleLoopType);
        f.field("scaleDelay", &TweenAnimationSystem::scaleDelay);
        f.field("scaleSpeed", &TweenAnimationSystem::scaleSpeed);
        f.field("scaleLoop", &TweenAnimationSystem::scaleLoop);
    }

    // Reads the fields at the moment of the call, so later changes to them take effect at the next
    // play.
    void PlayAnimation();
    // Leaves the object in the pose it has reached; the starting pose is not stored here.
    void StopAnimation();

    // True only for the exact names "PlayAnimation" and "StopAnimation"; the value is ignored.
    bool onMessage(std::string_view message, int value) override;

protected:
    void onEnable() override;
    void onDisable() override;
    // Stops the tweens as onDisable does, so they end whether or not a disable came first.
    void onDestroy() override;
};

}  // namespace game
