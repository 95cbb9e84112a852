#pragma once

#include <glm/vec3.hpp>

#include <optional>

namespace engine {

struct SweepContact {
    float fraction = 1.0f;  // of the motion, 0..1
    glm::vec3 normal{0.0f};  // unit, from the triangle towards the capsule
    glm::vec3 point{0.0f};   // on the triangle
};

// First contact of a capsule (axis a-b, radius r; a == b makes it a sphere) moved by `motion`
// with the two-sided triangle t0 t1 t2, solved exactly from its faces, edges and corners.
// Starting within r of the triangle is a contact at fraction 0 with the normal of the closest
// points (the face normal, turned against the motion, when the axis pierces the triangle).
// Only contacts before `limit` (at most 1; a fraction already found elsewhere) are looked for.
// `facesOnly` looks only for the capsule reaching the plane inside the triangle: a cheap first
// pass over many triangles whose fraction then cuts the full pass short.
std::optional<SweepContact> sweepCapsuleTriangle(const glm::vec3& a, const glm::vec3& b, float r, const glm::vec3& motion,
                                                 const glm::vec3& t0, const glm::vec3& t1, const glm::vec3& t2,
                                                 float limit = 1.0f, bool facesOnly = false);

}  // namespace engine
