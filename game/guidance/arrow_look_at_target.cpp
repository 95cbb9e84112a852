/*
 * Turns the object toward its current target on each fixed-update event. The static TargetSet
 * event replaces the target on arrows already subscribed, and a null target leaves the last
 * rotation standing.
 */
#include "game/guidance/arrow_look_at_target.h"

#include "engine/core/scene_object.h"
#include "game/core/delegate_script.h"

namespace game {

void Arrow_Look_At_Target::onEnable() {
    handlers_.add<&Arrow_Look_At_Target::UpdateFunction>(DelegateScript::fixedupdatefunction);
    handlers_.add<&Arrow_Look_At_Target::SetTargetFunction>(TargetSet);
}

void Arrow_Look_At_Target::UpdateFunction() {
    if (Target) object().lookAt(Target->position());
}

}  // namespace game
