#include "engine/physics/character_controller.h"

#include "engine/core/scene_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinMove = 1e-6f;
// Climbing less than this is settling on the same ground, not climbing.
constexpr float kClimbTolerance = 1e-3f;
}  // namespace

CharacterController::CharacterController() = default;

std::unique_ptr<btCollisionShape> CharacterController::buildShape(const glm::vec3& /*scale*/) {
    return makeCapsuleShape(radius, height);
}

std::optional<SweepNeighbourhood::Hit> CharacterController::sweep(const glm::vec3& from, const glm::vec3& to) const {
    const auto& capsule = static_cast<const btCapsuleShape&>(*shape_);
    return world_->near_.sweep(capsule, capsule.getRadius(), capsule.getHalfHeight(), from, to);
}

bool CharacterController::walkable(const glm::vec3& n) const {
    return n.y >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

void CharacterController::Move(const glm::vec3& displacement) {
    if (!inWorld()) return;
    PhysicsWorld& w = *world_;
    const glm::vec3 offset = object().rotation() * center;
    glm::vec3 p = object().position() + offset;
    const glm::vec3 horizontal(displacement.x, 0.0f, displacement.z);
    const float down = std::max(-displacement.y, 0.0f);
    const float up = std::max(displacement.y, 0.0f);

    {
        // One broadphase query for all the sweeps of this move: the capsule's box grown by
        // every distance the move can go (sliding never goes further than the motion).
        const auto& capsule = static_cast<const btCapsuleShape&>(*shape_);
        const glm::vec3 half(capsule.getRadius(), capsule.getHalfHeight() + capsule.getRadius(), capsule.getRadius());
        const float side = glm::length(horizontal) + skinWidth + 0.01f;
        const float climb = 2.0f * std::max(stepOffset, 0.0f);
        w.near_.gather(*w.world_, p - half - glm::vec3(side, side + down + climb, side),
                     p + half + glm::vec3(side, side + up + climb, side), *this);
    }

    if (up > 0.0f) {
        const glm::vec3 to = p + glm::vec3(0.0f, displacement.y, 0.0f);
        if (auto h = sweep(p, to))
            p.y += std::max(0.0f, h->fraction * displacement.y - skinWidth);
        else
            p = to;
    }
    const bool snap = displacement.y <= 0.0f;
    const bool moving = glm::dot(horizontal, horizontal) > kMinMove * kMinMove;
    // Open ground, the usual case: one sideways sweep that meets nothing, then the ground snap.
    // Only a blocked move pays for stepping up.
    const bool blocked = moving && sweep(p, p + horizontal).has_value();
    Attempt r = blocked ? attempt(p, horizontal, stepOffset, down, snap)
                        : attempt(p + horizontal, glm::vec3(0.0f), 0.0f, down, snap);
    // Stepping up landed on ground too steep to stand on: walk without stepping instead.
    if (r.climbedSteep) r = attempt(p, horizontal, 0.0f, down, snap);
    grounded_ = r.grounded;
    object().setPosition(r.position - offset);
    syncTransform();
}

CharacterController::Attempt CharacterController::attempt(const glm::vec3& start, const glm::vec3& horizontal,
                                                          float stepUp, float down, bool snap) const {
    const PhysicsWorld& w = *world_;
    glm::vec3 p = start;

    float raised = 0.0f;
    if (stepUp > 0.0f) {
        const auto h = sweep(p, p + glm::vec3(0.0f, stepUp, 0.0f));
        raised = h ? std::max(0.0f, h->fraction * stepUp - skinWidth) : stepUp;
        p.y += raised;
    }

    glm::vec3 rest = horizontal;
    for (int i = 0; i < 4; ++i) {
        const float len = glm::length(rest);
        if (len < kMinMove) break;
        const glm::vec3 to = p + rest;
        const auto h = sweep(p, to);
        if (!h) {
            p = to;
            break;
        }
        p += rest * (std::max(0.0f, h->fraction * len - skinWidth) / len);
        glm::vec3 n = h->normal;
        if (!walkable(n)) {
            // Walls and steep slopes block sideways only; sliding never lifts up them.
            n.y = 0.0f;
            const float nl = glm::length(n);
            if (nl < kMinMove) break;
            n /= nl;
        }
        const glm::vec3 left = to - p;
        rest = left - n * glm::dot(left, n);
        if (glm::dot(rest, horizontal) <= 0.0f) break;
    }

    Attempt r{p};
    const float fall = raised + down + (snap ? stepOffset : 0.0f);
    if (fall > 0.0f) {
        if (const auto h = sweep(p, p - glm::vec3(0.0f, fall, 0.0f))) {
            p.y -= std::max(0.0f, h->fraction * fall - skinWidth);
            r.grounded = true;
            if (p.y > start.y + kClimbTolerance) {
                // The sweep normal at an edge leans; the face under the contact tells a step
                // from a slope.
                glm::vec3 n = h->normal;
                glm::vec3 out(h->point.x - p.x, 0.0f, h->point.z - p.z);
                if (glm::length(out) > 1e-4f) {
                    const glm::vec3 from = h->point + glm::normalize(out) * 0.02f + glm::vec3(0.0f, 0.05f, 0.0f);
                    if (const auto ray = w.probe(from, from - glm::vec3(0.0f, 0.1f, 0.0f), *this)) n = ray->normal;
                }
                // Also a rounded bottom must not ride up an edge higher than a step.
                const float startFoot = start.y - height * 0.5f;
                r.climbedSteep = !walkable(n) || h->point.y - startFoot > stepOffset + skinWidth;
            }
        } else {
            p.y -= raised + down;
        }
    }
    r.position = p;
    return r;
}

}  // namespace engine
