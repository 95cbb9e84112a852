#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"

namespace game {

// Hides its object a fixed time after each activation.
class ObjectDisableScript : public engine::Component {
public:
    float DisableTime = 2.0f;

    static void describe(engine::FieldList<ObjectDisableScript>& f) {
        f.field("DisableTime", &ObjectDisableScript::DisableTime);
    }

protected:
    void onEnable() override;

private:
    engine::Routine DisableTimeDelay();
};

}  // namespace game
