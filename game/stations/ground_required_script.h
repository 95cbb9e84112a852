#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class IconImage;
class TextLabel;
}  // namespace engine

namespace game {

// One requirement display over a plot: the resource's icon and the amount still owed, which
// pulses when it changes.
class GroundRequiredScript : public engine::Component {
public:
    engine::TextLabel* AmountText = nullptr;
    engine::IconImage* Icon = nullptr;
    glm::vec3 DefaultScaleValue{1.0f, 1.5f, 1.0f};
    glm::vec3 ScaleUpValue{1.2f, 1.7f, 1.2f};
    float ScaleUpDuration = 0.15f;

    static void describe(engine::FieldList<GroundRequiredScript>& f);

    // `TotalAmount` is not shown.
    void ValueSet(const std::string& icon, int TotalAmount, int AmountLeft);

private:
    engine::Routine ScaleDurationTimeDelay();
};

}  // namespace game
