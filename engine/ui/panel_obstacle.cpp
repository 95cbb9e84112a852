/*
 * Projects the corners of a world box and returns the pixel rectangle around them; the component
 * is in its scene's SceneList while enabled.
 */
#include "engine/ui/panel_obstacle.h"

#include "engine/core/scene_list.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"

#include <glm/common.hpp>

#include <limits>

namespace engine {

void PanelObstacle::onEnable() { SceneList<PanelObstacle>::of(scene()).add(*this); }

void PanelObstacle::onDisable() { SceneList<PanelObstacle>::of(scene()).remove(*this); }

bool PanelObstacle::screenBox(const Camera& camera, const Screen& screen, glm::vec2& min, glm::vec2& max) const {
    min = glm::vec2(std::numeric_limits<float>::max());
    max = glm::vec2(std::numeric_limits<float>::lowest());
    const glm::vec3 c = object().position() + center, h = size * 0.5f;
    // The bits of corner pick the signs: 5, binary 101, gives +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 d((corner & 1) ? h.x : -h.x, (corner & 2) ? h.y : -h.y, (corner & 4) ? h.z : -h.z);
        const glm::vec3 p = camera.worldToScreenPoint(c + d, screen.size());
        // Negated so that a NaN depth is refused too; min and max are then left partly built.
        if (!(p.z > 0.0f)) return false;
        min = glm::min(min, glm::vec2(p));
        max = glm::max(max, glm::vec2(p));
    }
    return true;
}

}  // namespace engine
