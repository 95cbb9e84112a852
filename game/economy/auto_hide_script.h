#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"

namespace game {

// Hides its object a fixed time after it is shown (short-lived screen messages).
class AutoHideScript : public engine::Component {
public:
    float HideTime = 2.0f;

    static void describe(engine::FieldList<AutoHideScript>& f) { f.field("HideTime", &AutoHideScript::HideTime); }

protected:
    void onEnable() override;

private:
    engine::Routine HideTimeDelay();
};

}  // namespace game
