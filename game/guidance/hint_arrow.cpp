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
    glm::vec3 way = to ? to->position() - object().position() : glm::vec3(0.0f);
    way.y = 0.0f;
    const bool show = to && glm::length(way) > NearDistance;
    if (Shape && Shape->activeSelf() != show) Shape->setActive(show);
    if (show) object().lookAt(object().position() + way);
}

}  // namespace game
