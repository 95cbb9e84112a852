/*
 * Declares a component that tweens the scale of a list of objects, with settings that the field
 * list exposes to the engine. One start scale, end scale, duration and easing serve the whole
 * list; only the delay differs from object to object.
 */
#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/tween/ease.h"

#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// Grows several objects from one scale to another, one after another.
class AssignMultipleScaleOnStart : public engine::Component {
public:
    glm::vec3 ScaleStart{0.0f};
    glm::vec3 ScaleEnd{1.0f};
    std::vector<engine::SceneObject*> ObjToScale;
    // The duration of each object's tween, so a larger value is slower.
    float speed = 0.0f;
    // Governs only the run on enable; a call or message starts one regardless.
    bool OnEnableBool = false;
    // Extra delay per list entry; at 0 the objects all grow together.
    float DelayFactor = 0.0f;
    float initialDelay = 0.0f;
    engine::Ease SpeedType = engine::Ease::Linear;

    static void describe(engine::FieldList<AssignMultipleScaleOnStart>& f) {
        f.field("ScaleStart", &AssignMultipleScaleOnStart::ScaleStart);
        f.field("ScaleEnd", &AssignMultipleScaleOnStart::ScaleEnd);
        f.field("ObjToScale", &AssignMultipleScaleOnStart::ObjToScale);
        f.field("speed", &AssignMultipleScaleOnStart::speed);
        f.field("OnEnableBool", &AssignMultipleScaleOnStart::OnEnableBool);
        f.field("DelayFactor", &AssignMultipleScaleOnStart::DelayFactor);
        f.field("initialDelay", &AssignMultipleScaleOnStart::initialDelay);
        f.field("SpeedType", &AssignMultipleScaleOnStart::SpeedType);
    }

    // Puts each object back to ScaleStart first, even in the middle of a tween.
    void AssignScales();

    bool onMessage(std::string_view message, int value) override;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace game
