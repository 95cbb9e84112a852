#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <glm/vec3.hpp>

namespace engine {

class Camera;
class Screen;

// A box of the 3D world, such as a character's body, that world panels keep off on the screen
// as they keep off the HUD; panels over this object itself (its own bar or word) stay where they
// are. The box is `center` and `size` about the object's position, not turned with it.
class PanelObstacle : public Component {
public:
    glm::vec3 center{0.0f, 1.0f, 0.0f};
    glm::vec3 size{1.0f, 2.0f, 1.0f};

    static void describe(FieldList<PanelObstacle>& f) {
        f.field("center", &PanelObstacle::center);
        f.field("size", &PanelObstacle::size);
    }

    // The box as the camera sees it, in pixels; false when any of it is behind the camera.
    bool screenBox(const Camera& camera, const Screen& screen, glm::vec2& min, glm::vec2& max) const;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
