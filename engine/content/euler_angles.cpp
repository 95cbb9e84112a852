/*
 * Converts between rotations in degrees and quaternions, with both directions built on the same
 * axis order so that angles written to content read back as the same rotation.
 */
#include "engine/content/euler_angles.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::quat quatFromEulerDegrees(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 eulerDegreesFromQuat(const glm::quat& q) {
    // Inverse of R = Ry * Rx * Rz: m[2][1] = -sin(x) in glm's column-major layout.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the value just past 1, where asin would return NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    // Near x = ±90 degrees y and z turn about the same axis and cannot be told apart, so z is set
    // to 0 and y takes the whole turn: (90, 30, 10) comes back as about (90, 20, 0).
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return glm::degrees(glm::vec3(x, y, z));
}

}  // namespace engine
