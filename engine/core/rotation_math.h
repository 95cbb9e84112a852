#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

// Rotation helpers in the engine's convention: an object's forward is its local +Z, up is +Y.
namespace engine {

// The rotation whose forward is `forward` and whose up is as close to `up` as possible;
// identity when forward has no length.
inline glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f}) {
    const float len = glm::length(forward);
    if (len <= 1e-5f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) <= 1e-6f) r = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), f);  // looking straight up or down
    if (glm::length(r) <= 1e-6f) r = glm::vec3(1.0f, 0.0f, 0.0f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

// The angle between two rotations in degrees (0 when they are all but equal).
inline float angleBetween(const glm::quat& a, const glm::quat& b) {
    const float d = std::fabs(glm::dot(a, b));
    if (d > 0.999999f) return 0.0f;
    return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

// Turns `from` towards `to` by at most `maxDegrees`.
inline glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// Normalised linear interpolation along the shorter way.
inline glm::quat nlerp(const glm::quat& a, glm::quat b, float t) {
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(glm::quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                    a.z + (b.z - a.z) * t));
}

}  // namespace engine
