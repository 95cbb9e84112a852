#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <glm/glm.hpp>

namespace engine {

class Scene;

// A viewpoint: looks along its object's forward (+Z) with its object's up; its right (+X) is
// the right of the screen.
class Camera : public Component {
public:
    float fieldOfView = 50.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 300.0f;
    bool isMain = true;

    static void describe(FieldList<Camera>& f) {
        f.field("fieldOfView", &Camera::fieldOfView);
        f.field("nearClip", &Camera::nearClip);
        f.field("farClip", &Camera::farClip);
        f.field("isMain", &Camera::isMain);
    }

    // The first active, enabled camera marked main; else the first active, enabled one; else null.
    static Camera* main(Scene& scene);

    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;
    // Pixels with the origin top-left; z is the distance in front of the camera (negative behind).
    glm::vec3 worldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
