#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/text_label.h"

#include <glm/vec3.hpp>

#include <string>

namespace game {

// One floating "amount gained" label: grows and drifts when shown, hides itself after a while.
class ResourceAmountShowScript : public engine::Component {
public:
    engine::TextLabel* AmountShowText = nullptr;
    engine::IconImage* Icon = nullptr;
    float DisableTime = 3.0f;
    float MoveUp = 20.0f;
    float LeftRightValue = 45.0f;

    static void describe(engine::FieldList<ResourceAmountShowScript>& f) {
        f.field("AmountShowText", &ResourceAmountShowScript::AmountShowText);
        f.field("Icon", &ResourceAmountShowScript::Icon);
        f.field("DisableTime", &ResourceAmountShowScript::DisableTime);
        f.field("MoveUp", &ResourceAmountShowScript::MoveUp);
        f.field("LeftRightValue", &ResourceAmountShowScript::LeftRightValue);
    }

    void DataSet(const std::string& icon, int Amount);
    void ObjectAbleFunction();
    void ObjectDisableFunction();

    // Moves the label; a drift still under way is dropped so that it cannot drag the label back.
    void PlaceAt(const glm::vec3& localPosition);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine ObjectDisableTimeDelay();

    engine::TweenId drift_ = 0;
};

}  // namespace game
