/*
 * Picks the next ground point to walk to by projecting player and goal onto each crossing's axis.
 * The first usable crossing with the two on different sides of its middle decides; with none, the
 * goal is returned.
 */
#include "game/guidance/crossing.h"

#include "engine/core/scene_object.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <cmath>

namespace game {

namespace {

constexpr float kAtAnEnd = 1.0f;     // this near an end, the player is taken to be at it
constexpr float kHalfWidth = 1.6f;   // a bridge's deck, a gate's opening

glm::vec2 ground(const glm::vec3& p) { return {p.x, p.z}; }

}  // namespace

glm::vec3 wayPoint(const std::vector<Crossing>& crossings, const glm::vec3& from, const glm::vec3& goal) {
    for (const Crossing& c : crossings) {
        if (!c.EndA || !c.EndB || !c.EndA->activeInHierarchy() || !c.EndB->activeInHierarchy()) continue;
        const glm::vec3 a = c.EndA->position(), b = c.EndB->position();
        const float length = glm::distance(ground(a), ground(b));
        // Ends that share a ground point give no axis to divide out.
        if (length < 1e-3f) continue;
        const glm::vec2 axis = (ground(b) - ground(a)) / length;
        const glm::vec2 middle = (ground(a) + ground(b)) * 0.5f;
        const glm::vec2 player = ground(from) - middle;
        const float along = glm::dot(player, axis);
        const bool playerOnA = along < 0.0f;
        // With ends at x 0 and 10, a player at x 2 lies at -3 and a goal at x 14 at 9: the signs
        // differ, so this crossing is used.
        if (playerOnA == (glm::dot(ground(goal) - middle, axis) < 0.0f)) continue;
        const glm::vec3& nearEnd = playerOnA ? a : b;
        const glm::vec3& farEnd = playerOnA ? b : a;
        // The cross product with a unit axis is the sideways distance from the crossing's centre
        // line.
        const float aside = std::abs(player.x * axis.y - player.y * axis.x);
        const bool onIt = std::abs(along) < length * 0.5f && aside < kHalfWidth;
        return onIt || glm::distance(ground(from), ground(nearEnd)) < kAtAnEnd ? farEnd : nearEnd;
    }
    return goal;
}

}  // namespace game
