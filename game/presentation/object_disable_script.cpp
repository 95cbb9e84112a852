#include "game/presentation/object_disable_script.h"

#include "engine/core/scene_object.h"

namespace game {

void ObjectDisableScript::onEnable() {
    // Disabling only the component keeps its routines; a wait left from an earlier enabling
    // would hide the object too early.
    stopRoutine("DisableTimeDelay");
    startRoutine("DisableTimeDelay", DisableTimeDelay());
}

engine::Routine ObjectDisableScript::DisableTimeDelay() {
    co_await engine::waitSeconds(DisableTime);
    object().setActive(false);
}

}  // namespace game
