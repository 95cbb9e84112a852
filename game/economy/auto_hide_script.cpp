/*
 * Starts a timer routine on enable and deactivates its own object once HideTime seconds have
 * passed.
 */
#include "game/economy/auto_hide_script.h"

#include "engine/core/scene_object.h"

namespace game {

void AutoHideScript::onEnable() { startRoutine("HideTimeDelay", HideTimeDelay()); }

engine::Routine AutoHideScript::HideTimeDelay() {
    co_await engine::waitSeconds(HideTime);
    object().setActive(false);
}

}  // namespace game
