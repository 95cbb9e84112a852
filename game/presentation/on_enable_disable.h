#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/button_binding.h"

#include <vector>

namespace game {

// Runs calls bound in the scene when it is enabled and when it is disabled. A call is delivered
// by operation name, with its argument, to the target's components (of one class when named).
class OnEnableDisable : public engine::Component {
public:
    std::vector<engine::ButtonBinding> OnEnableAction;
    std::vector<engine::ButtonBinding> OnDisableAction;

    static void describe(engine::FieldList<OnEnableDisable>& f) {
        f.field("OnEnableAction", &OnEnableDisable::OnEnableAction);
        f.field("OnDisableAction", &OnEnableDisable::OnDisableAction);
    }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void run(const std::vector<engine::ButtonBinding>& calls);
};

}  // namespace game
