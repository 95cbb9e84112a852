#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/text_label.h"

#include <glm/vec3.hpp>

#include <string>

namespace game {

// One HUD counter: the resource's icon and its formatted count, which pops a little on a change.
class SaveResourcesShowScript : public engine::Component {
public:
    engine::IconImage* Icon = nullptr;
    engine::TextLabel* AmountText = nullptr;
    glm::vec3 ScaleUpValue{1.1f, 1.1f, 1.1f};
    float ScaleUpDuration = 0.15f;

    static void describe(engine::FieldList<SaveResourcesShowScript>& f) {
        f.field("Icon", &SaveResourcesShowScript::Icon);
        f.field("AmountText", &SaveResourcesShowScript::AmountText);
        f.field("ScaleUpValue", &SaveResourcesShowScript::ScaleUpValue);
        f.field("ScaleUpDuration", &SaveResourcesShowScript::ScaleUpDuration);
    }

    // `icon` is a picture name of the UI picture library.
    void ValueSet(const std::string& icon, const std::string& amount);

private:
    engine::Routine ScaleDurationTimeDelay();
};

}  // namespace game
