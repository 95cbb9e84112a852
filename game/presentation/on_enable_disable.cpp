/*
 * Runs one of two scene-bound call lists, in list order, as the component is enabled or disabled.
 */
#include "game/presentation/on_enable_disable.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

void OnEnableDisable::onEnable() { run(OnEnableAction); }

void OnEnableDisable::onDisable() { run(OnDisableAction); }

void OnEnableDisable::run(const std::vector<engine::ButtonBinding>& calls) {
    // A copy: a call may change this component's lists.
    const std::vector<engine::ButtonBinding> list = calls;
    for (const engine::ButtonBinding& b : list) {
        // Bindings without a target or operation are skipped silently; a refused call is logged
        // and the rest still run.
        if (b.target && !b.operation.empty() && !b.invoke())
            engine::log::warning(object().name + ": no component on '" + b.target->name + "' takes '" +
                                 b.operation + "'");
    }
}

}  // namespace game
