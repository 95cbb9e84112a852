/*
 * Decides the shape's visibility on each frame event, and once on enabling so that it does not
 * wait for the first event.
 */
#include "game/guidance/guide_marker.h"

#include "engine/core/scene_object.h"
#include "game/core/delegate_script.h"

#include <glm/geometric.hpp>

namespace game {

void GuideMarker::onEnable() {
    handlers_.add<&GuideMarker::UpdateFunction>(DelegateScript::updatefunction);
    UpdateFunction();
}

void GuideMarker::UpdateFunction() {
    if (!Shape) return;
    // Measured from what it marks: the marker itself floats above it.
    const engine::SceneObject& marked = object().parent() ? *object().parent() : object();
    // Without a player the distance is made huge, which leaves the choice to Present; height is
    // then dropped so that only ground distance counts.
    glm::vec3 apart = Player ? marked.position() - Player->position() : glm::vec3(1.0e9f);
    apart.y = 0.0f;
    const bool show = glm::length(apart) > NearDistance && (!Present || Present->activeInHierarchy());
    if (Shape->activeSelf() != show) Shape->setActive(show);
}

}  // namespace game
