/*
 * Checks on each frame event whether the cave reports an entry. The notice speaks once when the
 * entry appears, then repeats while the character stays away from it.
 */
#include "game/player/cave_open_call.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "game/core/delegate_script.h"
#include "game/presentation/notice_bubble.h"
#include "game/stations/cave_script.h"

#include <glm/geometric.hpp>

namespace game {

void CaveOpenCall::describe(engine::FieldList<CaveOpenCall>& f) {
    f.field("cave", &CaveOpenCall::cave);
    f.field("notice", &CaveOpenCall::notice);
    f.field("Text", &CaveOpenCall::Text);
    f.field("SayEvery", &CaveOpenCall::SayEvery);
    f.field("NearDistance", &CaveOpenCall::NearDistance);
}

void CaveOpenCall::onEnable() { handlers_.add<&CaveOpenCall::UpdateFunction>(DelegateScript::updatefunction); }

void CaveOpenCall::UpdateFunction() {
    const engine::SceneObject* entry = cave ? cave->seen().entry : nullptr;
    const bool open = entry != nullptr;
    const bool fell = open && !wasOpen_;
    // Stored before the early return, so an entry that goes away and comes back is announced
    // afresh.
    wasOpen_ = open;
    if (!open || !notice) return;
    glm::vec3 left = entry->position() - object().position();
    left.y = 0.0f;
    const double now = runtime().clock.time;
    // The first call ignores distance and time, while repeats need both: said at 20 s with
    // SayEvery 8, it can come again from 28 s on, once the player is beyond NearDistance.
    if (fell || (glm::length(left) > NearDistance && now - saidAt_ >= SayEvery)) {
        notice->Say(Text);
        saidAt_ = now;
    }
}

}  // namespace game
