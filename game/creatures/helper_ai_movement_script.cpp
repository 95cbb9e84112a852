/*
 * Walks a helper to its current Target and carries out its errand there. MoveBackAndSit,
 * AttackCheckFunction and CaveUnlockDelgate set Target and the flags rather than moving the
 * helper; FixedUpdateFunction, run from the shared fixed-update event, does the walking and hands
 * over to arrive once the helper is close. UnlockCharacter lifts the StopCheck hold that keeps
 * that step idle and records the unlock in the game store. Clip events come in separately through
 * onMessage and drive the wall hits, the weapon and the hit effect.
 */
#include "game/creatures/helper_ai_movement_script.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/character_controller.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/core/game_store.h"
#include "game/core/static_variable_script.h"
#include "game/creatures/helper_ai_health_script.h"
#include "game/economy/pooling_script.h"
#include "game/player/animation_script.h"
#include "game/player/character_animation_script.h"
#include "game/player/movement_script.h"
#include "game/stations/cave_script.h"

namespace game {

namespace {

constexpr int kHelperHitEffectPool = 2;

// The animator states it plays, as its animator data names them.
constexpr const char* kStandingPose = "Standing_Pose";  // held until freed
constexpr const char* kRun = "Run";
constexpr const char* kSitting = "Sitting";
constexpr const char* kWork = "Attack_Animation";  // at the cave wall; its clip events hit it
constexpr const char* kIdle = "Idle";

// Nearer than this to its target, it is there.
constexpr float kArrived = 0.2f;

}  // namespace

void HelperAIMovementScript::describe(engine::FieldList<HelperAIMovementScript>& f) {
    f.field("healthscript", &HelperAIMovementScript::healthscript);
    f.field("animationscript", &HelperAIMovementScript::animationscript);
    f.field("CC", &HelperAIMovementScript::CC);
    f.field("StopCheck", &HelperAIMovementScript::StopCheck);
    f.field("MoveSpeed", &HelperAIMovementScript::MoveSpeed);
    f.field("MinimumSpeed", &HelperAIMovementScript::MinimumSpeed);
    f.field("Target", &HelperAIMovementScript::Target);
    f.field("SittingTarget", &HelperAIMovementScript::SittingTarget);
    f.field("EndPositionTarget", &HelperAIMovementScript::EndPositionTarget);
    f.field("WeaponObject", &HelperAIMovementScript::WeaponObject);
    f.field("HitParticlePosition", &HelperAIMovementScript::HitParticlePosition);
    f.field("SaveString", &HelperAIMovementScript::SaveString);
    f.field("SitCheck", &HelperAIMovementScript::SitCheck);
    f.field("AttackCheck", &HelperAIMovementScript::AttackCheck);
    f.field("GoInsidetheCave", &HelperAIMovementScript::GoInsidetheCave);
    f.field("CavePositionCounter", &HelperAIMovementScript::CavePositionCounter);
    f.field("unfreezcheck", &HelperAIMovementScript::unfreezcheck);
}

bool HelperAIMovementScript::onMessage(std::string_view message, int) {
    if (message == "HitObject") { HitObject(); return true; }
    if (message == "WeaponActiveFunction") { WeaponActiveFunction(); return true; }
    if (message == "WeaponDeactiveFunction") { WeaponDeactiveFunction(); return true; }
    if (message == "HitParticleActive") { HitParticleActive(); return true; }
    return false;
}

void HelperAIMovementScript::onEnable() {
    handlers_.add<&HelperAIMovementScript::FixedUpdateFunction>(DelegateScript::fixedupdatefunction);
    handlers_.add<&HelperAIMovementScript::CaveUnlockDelgate>(DelegateScript::caveunlockdelegate);
}

void HelperAIMovementScript::onStart() {
    tempspeed = MoveSpeed;
    if (GameControllerScript::Instance) CaveObject = GameControllerScript::Instance->cavescript;
    if (StopCheck) {
        if (CC) CC->setEnabled(false);
        showHealthBar(false);
        play(kStandingPose);
    } else {
        if (CC) CC->setEnabled(true);
        showHealthBar(true);
    }
    // Replaces whatever Target the scene data gave, so with SitCheck at its default of true the
    // first errand is the seat.
    Target = SittingTarget;
}

void HelperAIMovementScript::showHealthBar(bool shown) {
    if (healthscript && healthscript->HealthObject) healthscript->HealthObject->setActive(shown);
}

void HelperAIMovementScript::play(std::string_view state) {
    AnimationScript::PlayAnimation(animationscript ? animationscript->Anim : nullptr, state);
}

// With world 2 and the default SaveString the key is "2HelperAI1"; without a controller the world
// counts as 0. Changing either part would leave unlocks already stored under the old key unread.
std::string HelperAIMovementScript::unlockKey() const {
    const int world = GameControllerScript::Instance ? GameControllerScript::Instance->WordID : 0;
    return std::to_string(world) + SaveString;
}

// Reads Target unchecked: it is reached only through FixedUpdateFunction, which has already
// returned if Target is null.
void HelperAIMovementScript::placeOnTarget() {
    object().setPosition(Target->position());
    object().setRotation(Target->rotation());
}

void HelperAIMovementScript::FixedUpdateFunction() {
    if (StopCheck || !Target) return;
    const glm::vec3 position = object().position();
    const glm::vec3 target = Target->position();
    // The target's height is swapped for the helper's own, so only ground distance counts: from
    // (0, 1, 0) to (3, 5, 4) it is 5. Otherwise a point set well above or below the helper might
    // never come within kArrived.
    const float distance = glm::length(glm::vec3(target.x, position.y, target.z) - position);
    if (distance >= kArrived) {
        // MinimumSpeed is added on top, not used as a floor: a tempspeed of 1.0 and a MinimumSpeed
        // of 1.5 give 2.5.
        MovementScript::MoveFunction(object(), target, CC, tempspeed + MinimumSpeed, 0.0f,
                                     static_cast<float>(runtime().clock.deltaTime));
        play(kRun);
        return;
    }
    arrive();
}

// Runs on every step spent within kArrived, so each errand clears its flag first; otherwise the
// pose would be set and the clip requested again each step.
void HelperAIMovementScript::arrive() {
    // The errand it walked for, once: its seat (to eat) or the cave wall (to work). A walk into the
    // cave sits it down nowhere on the way.
    if (SitCheck && !GoInsidetheCave) {
        SitCheck = false;
        placeOnTarget();
        play(kSitting);
    } else if (AttackCheck) {
        AttackCheck = false;
        placeOnTarget();
        play(kWork);
    }
    // Walking into the cave: on to the path's next point, and at its last it stands.
    if (GoInsidetheCave) {
        // Advances before reading because CaveUnlockDelgate has already sent the helper to point
        // 0. Starting from 0 with three points, the arrivals give 1, then 2, then 3, which is past
        // the end and finishes the walk.
        CavePositionCounter += 1;
        if (CavePositionCounter < static_cast<int>(MovePositions.size())) {
            Target = MovePositions[static_cast<std::size_t>(CavePositionCounter)];
        } else {
            GoInsidetheCave = false;
            // Keeping the last point as Target leaves the helper within reach of it, so it stays
            // put; with no points Target becomes null and FixedUpdateFunction returns at its first
            // check.
            Target = MovePositions.empty() ? nullptr : MovePositions.back();
            play(kIdle);
        }
    }
}

void HelperAIMovementScript::CaveUnlockDelgate(const std::vector<engine::SceneObject*>& transforms) {
    if (transforms.empty()) return;  // a cave without a path has nowhere to lead
    MovePositions = transforms;
    Target = transforms.front();
    GoInsidetheCave = true;
    MovementScript::PassOtherCharacters(CC);
}

// Every call frees the helper, but the onboarding steps and the store write happen only while the
// stored key is still 0, so a helper unlocked in an earlier session skips them.
void HelperAIMovementScript::UnlockCharacter() {
    if (CC) CC->setEnabled(true);
    showHealthBar(true);
    StopCheck = false;
    auto& store = gameStore(*this);
    const std::string key = unlockKey();
    if (store.getInt(key, 0) != 0) return;
    if (JustOneTimeRun) {
        JustOneTimeRun = false;
        if (auto* controller = GameControllerScript::Instance) {
            controller->OnBoardingDeActiveFunction(4);
            controller->OnBoardingActiveFunction(5, 0.0f);
        }
        unfreezcheck = true;
    }
    store.setInt(key, 1);
}

// Sends the helper to the wall only when CaveActiveCheck is set. Until then Target and the flags
// stay as they are, and the routine calls back here every 5 seconds.
void HelperAIMovementScript::AttackCheckFunction() {
    if (!StaticVariableScript::CaveActiveCheck) {
        // Dropping a pending retry first keeps repeated calls from stacking several waits that
        // would each call back.
        stopRoutine("RecallFunctionTimeDelay");
        startRoutine("RecallFunctionTimeDelay", RecallFunctionTimeDelay());
        return;
    }
    Target = EndPositionTarget;
    SitCheck = false;
    AttackCheck = true;
}

engine::Routine HelperAIMovementScript::RecallFunctionTimeDelay() {
    co_await engine::waitSeconds(5.0);
    AttackCheckFunction();
}

void HelperAIMovementScript::MoveBackAndSit() {
    Target = SittingTarget;
    SitCheck = true;
    AttackCheck = false;
}

void HelperAIMovementScript::SpeedDecreaseFunction(float health, int damage) {
    tempspeed = MovementScript::SpeedDecrease(tempspeed, MoveSpeed, health, damage);
}

void HelperAIMovementScript::SpeedIncreaseFunction(float health, int damage) {
    tempspeed = MovementScript::SpeedIncrease(tempspeed, MoveSpeed, health, damage);
}

// The work clip may still be playing when the wall falls, so a late hit event switches to idle
// instead of striking a destroyed wall.
void HelperAIMovementScript::HitObject() {
    if (StaticVariableScript::CaveWallDestroy) play(kIdle);
    else if (CaveObject) CaveObject->GetHit(-1);
}

void HelperAIMovementScript::WeaponActiveFunction() {
    if (WeaponObject) WeaponObject->setActive(true);
}

void HelperAIMovementScript::WeaponDeactiveFunction() {
    if (WeaponObject) WeaponObject->setActive(false);
}

void HelperAIMovementScript::HitParticleActive() {
    PoolingScript::HitParticleSpawnFunction.raise(kHelperHitEffectPool, HitParticlePosition);
}

}  // namespace game
