#include "engine/render/camera.h"

#include "engine/core/scene.h"
#include "engine/core/scene_list.h"
#include "engine/core/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

void Camera::onEnable() { SceneList<Camera>::of(scene()).add(*this); }

void Camera::onDisable() { SceneList<Camera>::of(scene()).remove(*this); }

Camera* Camera::main(Scene& scene) {
    Camera* marked = nullptr;
    Camera* any = nullptr;
    auto consider = [&](Camera& c) {
        if (!c.enabled() || !c.object().activeInHierarchy()) return;
        if (!any) any = &c;
        if (!marked && c.isMain) marked = &c;
    };
    const auto* cameras = SceneList<Camera>::find(scene);
    if (cameras && !cameras->items().empty()) {
        for (Camera* c : cameras->items()) consider(*c);
    } else {
        // Asked during a scene's start-up, before its cameras were enabled.
        scene.forEachComponent<Camera>(consider);
    }
    return marked ? marked : any;
}

glm::mat4 Camera::view() const {
    // Built from the object's own axes so that its right (+X) lands on the right of the screen
    // and its up at the top: the view looks down -Z of view space along the object's +Z.
    const glm::vec3 eye = object().position();
    const glm::quat rot = object().rotation();
    const glm::vec3 r = rot * glm::vec3(1, 0, 0);
    const glm::vec3 u = rot * glm::vec3(0, 1, 0);
    const glm::vec3 f = rot * glm::vec3(0, 0, 1);
    glm::mat4 v(1.0f);
    v[0][0] = r.x; v[1][0] = r.y; v[2][0] = r.z; v[3][0] = -glm::dot(r, eye);
    v[0][1] = u.x; v[1][1] = u.y; v[2][1] = u.z; v[3][1] = -glm::dot(u, eye);
    v[0][2] = -f.x; v[1][2] = -f.y; v[2][2] = -f.z; v[3][2] = glm::dot(f, eye);
    return v;
}

glm::mat4 Camera::projection(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClip, farClip);
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const {
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    const glm::vec4 clip = projection(aspect) * view() * glm::vec4(world, 1.0f);
    const glm::vec3 forward = object().rotation() * glm::vec3(0, 0, 1);
    const float depth = glm::dot(world - object().position(), forward);
    // Points behind the eye mirror through w; dividing by |w| keeps x,y on the matching side.
    const float w = std::abs(clip.w) > 1e-6f ? std::abs(clip.w) : 1e-6f;
    const float ndcX = clip.x / w;
    const float ndcY = clip.y / w;
    return {(ndcX * 0.5f + 0.5f) * screenSize.x, (0.5f - ndcY * 0.5f) * screenSize.y, depth};
}

}  // namespace engine
