#pragma once

// Small pieces shared by the physics sources: group bits, conversions, the owner test.

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Collider;

namespace physics {

// Broadphase group bits. The masks below keep out every pair that can never matter:
// statics never pair with statics, and character controllers meet solids only through sweeps.
enum Group : int {
    kBody = 1,
    kSolidStatic = 2,
    kTriggerStatic = 16,
    kCharacter = 32,
    kTriggerMoving = 64,
    kSolidMesh = 128,
};
// Meshes are ground and terrain: they meet only rigid bodies. A moving trigger half sunk in the
// ground would otherwise cost a deep-penetration solve against its triangles every step.
constexpr int kMaskSolidMesh = kBody;
constexpr int kMaskBody = kBody | kSolidStatic | kSolidMesh | kTriggerStatic | kTriggerMoving | kCharacter;
constexpr int kMaskSolidStatic = kBody | kTriggerMoving;
constexpr int kMaskTriggerStatic = kBody | kCharacter | kTriggerMoving;
constexpr int kMaskTriggerMoving = kBody | kSolidStatic | kTriggerStatic | kTriggerMoving | kCharacter;
constexpr int kMaskCharacter = kBody | kTriggerStatic | kTriggerMoving;
constexpr int kTriggerGroups = kTriggerStatic | kTriggerMoving;
// What a character controller's sweeps stop at.
constexpr int kMaskCharacterSweep = kBody | kSolidStatic | kSolidMesh | kCharacter;

inline btVector3 toBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

inline Collider* colliderOf(const btCollisionObject* o) {
    return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

// True when both colliders belong to one object or one's object lies under the other's:
// such pairs are parts of one thing and never touch each other.
bool sameFamily(const Collider& a, const Collider& b);

}  // namespace physics
}  // namespace engine
