/*
 * On each frame event, takes the first active hint whose enabled StepHint names a target, hides
 * the shape when there is none or it is near, and otherwise turns this object toward the way point
 * the crossings give.
 */
#include "game/guidance/hint_arrow.h"

#include "engine/core/scene_object.h"
#include "game/core/delegate_script.h"
#include "game/guidance/step_hint.h"

#include <glm/geometric.hpp>

namespace game {

void HintArrow::onEnable() { handlers_.add<&HintArrow::UpdateFunction>(DelegateScript::updatefunction); }

engine::SceneObject* HintArrow::target() const {
    if (!Hints || (GivesWayTo && GivesWayTo->activeInHierarchy())) return nullptr;
    for (const auto& hint : Hints->children()) {
        if (!hint->activeInHierarchy()) continue;
        const auto* step = hint->getComponent<StepHint>();
        if (step && step->isActiveAndEnabled() && step->target()) return step->target();
    }
    return nullptr;
}

void HintArrow::UpdateFunction() {
    const engine::SceneObject* to = target();
    const glm::vec3 from = object().position();
    glm::vec3 left = to ? to->position() - from : glm::vec3(0.0f);
    left.y = 0.0f;
    // Measured to the target, not to the way point, so the arrow stays up at a bridge end while
    // the target is still far.
    const bool show = to && glm::length(left) > NearDistance;
    if (Shape && Shape->activeSelf() != show) Shape->setActive(show);
    if (!show) return;
    glm::vec3 way = wayPoint(Crossings, from, to->position()) - from;
    way.y = 0.0f;
    // A way point at the arrow's own ground position gives no direction, so the last rotation is
    // kept.
    if (glm::length(way) > 1e-4f) object().lookAt(from + way);
}

}  // namespace game
