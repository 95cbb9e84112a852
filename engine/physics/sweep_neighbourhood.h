#pragma once

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

class btCollisionObject;
class btCollisionWorld;
class btConvexShape;

namespace engine {

class CharacterController;
class Collider;

// What one controller move may run into, gathered once from the broadphase, and the sweeps of
// an upright capsule through it. Mesh triangles are met exactly (no iterative cast); other
// shapes through Bullet's convex cast. Hits stop solids and controllers; surfaces merely
// grazed (normal across or along the motion) are passed, so a capsule resting on the ground
// can still slide over it.
class SweepNeighbourhood {
public:
    struct Hit {
        float fraction = 1.0f;
        glm::vec3 normal{0.0f};
        glm::vec3 point{0.0f};
        Collider* collider = nullptr;
    };

    // With room for a busy neighbourhood, so that moves in steady play do not allocate.
    SweepNeighbourhood();

    // Everything whose bounds meet [lo, hi], but `self` and its object's family, and other
    // controllers unless both meet characters.
    void gather(btCollisionWorld& world, const glm::vec3& lo, const glm::vec3& hi, const CharacterController& self);

    // `shape` is the capsule (radius, half the length of its axis) swept without turning.
    std::optional<Hit> sweep(const btConvexShape& shape, float radius, float halfAxis, const glm::vec3& from,
                             const glm::vec3& to) const;

private:
    struct Object {
        btCollisionObject* object;
        glm::vec3 lo, hi;
    };
    struct Triangle {
        glm::vec3 v[3];
        glm::vec3 lo, hi;
        Collider* collider;
    };

    std::vector<Object> objects_;
    std::vector<Triangle> triangles_;
    std::vector<btCollisionObject*> found_;  // scratch
    std::vector<glm::vec3> corners_;         // scratch
};

}  // namespace engine
