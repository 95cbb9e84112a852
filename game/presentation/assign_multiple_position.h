#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/tween/ease.h"
#include "engine/ui/screen_rect.h"

#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

namespace game {

// Slides several screen rectangles from their start to their end anchored positions, one after
// another, and back out again.
class AssignMultiplePosition : public engine::Component {
public:
    std::vector<engine::ScreenRect*> ObjToPosition;
    std::vector<glm::vec3> PositionsStart;  // x and y are used
    std::vector<glm::vec3> PositionsEnd;    // x and y are used
    float speed = 0.0f;
    bool OnEnableBool = false;
    float DelayFactor = 0.0f;
    float initialDelay = 0.0f;
    engine::Ease SpeedType = engine::Ease::Linear;

    static void describe(engine::FieldList<AssignMultiplePosition>& f) {
        f.field("ObjToPosition", &AssignMultiplePosition::ObjToPosition);
        f.field("PositionsStart", &AssignMultiplePosition::PositionsStart);
        f.field("PositionsEnd", &AssignMultiplePosition::PositionsEnd);
        f.field("speed", &AssignMultiplePosition::speed);
        f.field("OnEnableBool", &AssignMultiplePosition::OnEnableBool);
        f.field("DelayFactor", &AssignMultiplePosition::DelayFactor);
        f.field("initialDelay", &AssignMultiplePosition::initialDelay);
        f.field("SpeedType", &AssignMultiplePosition::SpeedType);
    }

    // Rectangles without a start and an end position are left alone (with one warning).
    void AssignPosition();
    void CloseEverything();

    bool onMessage(std::string_view message, int value) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    // How many rectangles have both positions.
    std::size_t usableCount();
    // Every object in turn towards its end place (opening) or back to its start place.
    void slideAll(bool opening);

    bool warned_ = false;
};

}  // namespace game
