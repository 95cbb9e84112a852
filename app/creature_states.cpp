/*
 * Names what a creature or helper is doing by testing its flags, routines, target and animation in
 * a fixed order, where the first match wins. The order matters because several conditions can hold
 * at once. Nothing is kept between calls.
 */
#include "app/creature_states.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "game/creatures/ai_health_script.h"
#include "game/creatures/ai_movement_script.h"
#include "game/creatures/helper_ai_movement_script.h"
#include "game/player/character_animation_script.h"

#include <glm/geometric.hpp>

namespace app {

namespace {

// No animator or no layer gives an empty string, which matches none of the state names compared
// below.
std::string playing(const engine::Animator* animator) {
    return animator && animator->layerCount() > 0 ? animator->currentState(0) : std::string();
}

float horizontalDistance(const engine::SceneObject& a, const engine::SceneObject& b) {
    const glm::vec3 d = a.position() - b.position();
    return glm::length(glm::vec2(d.x, d.z));
}

}  // namespace

std::string creatureState(const game::AIMovementScript& creature) {
    const game::AIHealthScript* health = creature.aihealthscript;
    // Both states share this flag, and health tells them apart; without a health script the answer
    // is "locked".
    if (creature.StopCheck) return health && health->tempHealth <= 0 ? "dead" : "locked";
    if (creature.returnCheck) return "walking home";
    if (playing(creature.Anim) == "AI_Run") return "chasing";
    // The strike loop runs on until a chase or the player's death ends it, near or far.
    if (creature.routineRunning("AttackTimeDelay")) return "striking";
    // Without a health script there is no start position, so the distance becomes 0 and the
    // creature counts as at home.
    const glm::vec3 away = creature.object().position() - (health ? health->_startPos : creature.object().position());
    return glm::length(glm::vec2(away.x, away.z)) < 0.5f ? "idle at home" : "waiting far";
}

std::string helperState(const game::HelperAIMovementScript& helper) {
    if (helper.StopCheck) return "locked";
    if (!helper.MovePositions.empty()) return helper.GoInsidetheCave ? "walking into the cave" : "in the cave";
    // On its way while its target is as far as its own step measures it.
    if (helper.Target && horizontalDistance(helper.object(), *helper.Target) >= 0.2f)
        return helper.SitCheck ? "going to sit" : helper.AttackCheck ? "going to the wall" : "walking";
    // Reached only without a target or within 0.2 of it, so the animation now decides.
    const std::string animation = playing(helper.animationscript ? helper.animationscript->Anim : nullptr);
    if (animation == "Sitting") return "sitting";
    if (animation == "Attack_Animation") return "hitting the wall";
    return "waiting";
}

}  // namespace app
