#include "game/creatures/ai_movement_script.h"

#include "engine/animation/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/creatures/ai_health_script.h"
#include "game/player/animation_script.h"
#include "game/player/character_movement_script.h"
#include "game/player/movement_script.h"

namespace game {

void AIMovementScript::describe(engine::FieldList<AIMovementScript>& f) {
    f.field("aihealthscript", &AIMovementScript::aihealthscript);
    f.field("Anim", &AIMovementScript::Anim);
    f.field("CC", &AIMovementScript::CC);
    f.field("StopCheck", &AIMovementScript::StopCheck);
    f.field("MoveSpeed", &AIMovementScript::MoveSpeed);
    f.field("StartFollowDistance", &AIMovementScript::StartFollowDistance);
    f.field("StopDistance", &AIMovementScript::StopDistance);
    f.field("ReturnDelay", &AIMovementScript::ReturnDelay);
    f.field("AttackDelay", &AIMovementScript::AttackDelay);
    f.field("WeaponRequiredID", &AIMovementScript::WeaponRequiredID);
    f.field("PlayerHealthDetectID", &AIMovementScript::PlayerHealthDetectID);
    f.field("Target", &AIMovementScript::Target);
    f.field("GetDamageCheck", &AIMovementScript::GetDamageCheck);
    f.field("character", &AIMovementScript::character);
    f.field("returnCheck", &AIMovementScript::returnCheck);
    f.field("AttackCheck", &AIMovementScript::AttackCheck);
}

bool AIMovementScript::onMessage(std::string_view message, int) {
    if (message == "SendDamageMessageFunction") { SendDamageMessageFunction(); return true; }
    if (message == "LayerWeight") { LayerWeight(); return true; }
    if (message == "GetDamageCheckFalse") { GetDamageCheckFalse(); return true; }
    return false;
}

void AIMovementScript::onCreate() {
    if (!aihealthscript) aihealthscript = object().getComponent<AIHealthScript>();
    if (CC) CC->setEnabled(!StopCheck);
    showHealthBar(!StopCheck);
}

void AIMovementScript::onEnable() {
    handlers_.add<&AIMovementScript::FixedUpdateFunction>(DelegateScript::fixedupdatefunction);
}

void AIMovementScript::onStart() {
    if (auto* controller = GameControllerScript::Instance; controller && controller->Player) {
        Target = controller->Player;
        character = Target->getComponent<CharacterMovementScript>();
    }
}

void AIMovementScript::showHealthBar(bool shown) {
    if (aihealthscript && aihealthscript->HealthBarObject) aihealthscript->HealthBarObject->setActive(shown);
}

glm::vec3 AIMovementScript::homePoint() const { return aihealthscript ? aihealthscript->_startPos : object().position(); }

float AIMovementScript::stepTime() const { return static_cast<float>(runtime().clock.deltaTime); }

void AIMovementScript::play(const char* state) { AnimationScript::PlayAnimation(Anim, state); }

void AIMovementScript::FixedUpdateFunction() {
    if (StopCheck) {
        play("Standing_Pose");
        AnimationScript::PlayAnimation(Anim, "Idle", 1, 0.0f);
        return;
    }
    if (!Target) return;

    const glm::vec3 position = object().position();
    const glm::vec3 target = Target->position();
    const float d = glm::length(glm::vec3(target.x, position.y, target.z) - position);
    const bool running = AnimationScript::AnimationStateCheck(Anim, "AI_Run", 0);

    if (d > StopDistance && d < StartFollowDistance) {
        GetDamageCheck = false;
        MovementScript::MoveFunction(object(), target, CC, MoveSpeed, StopDistance, stepTime());
        if (glm::length(object().position() - target) < 0.1f && returnCheck) returnCheck = false;
        if (!running) {
            play("AI_Run");
            stopRoutine("ReturnToStartPositionTimeDelay");
        }
        StopAttackFunction();
        AttackCheck = true;
    } else if (d > StartFollowDistance) {
        if (returnCheck) {
            const glm::vec3 home = homePoint();
            MovementScript::MoveFunction(object(), home, CC, MoveSpeed, StopDistance, stepTime());
            if (glm::length(object().position() - home) < 0.1f) returnCheck = false;
            if (!running) {
                play("AI_Run");
                stopRoutine("ReturnToStartPositionTimeDelay");
            }
        } else if (!AnimationScript::AnimationStateCheck(Anim, "Idle", 0) && !GetDamageCheck) {
            play("Idle");
            startRoutine("ReturnToStartPositionTimeDelay", ReturnToStartPositionTimeDelay());
        }
    } else if (d < StopDistance) {
        if (!AnimationScript::AnimationStateCheck(Anim, "Idle", 0) && !GetDamageCheck) play("Idle");
        if (AttackCheck) {
            AttackCheck = false;
            GetDamageCheck = true;
            AnimationScript::PlayAnimation(Anim, "AI_Hit", 1, 1.0f);
            AttackFunction();
        }
    }
}

engine::Routine AIMovementScript::ReturnToStartPositionTimeDelay() {
    co_await engine::waitSeconds(ReturnDelay);
    returnCheck = true;
}

void AIMovementScript::AttackFunction() { startRoutine("AttackTimeDelay", AttackTimeDelay()); }

void AIMovementScript::StopAttackFunction() { stopRoutine("AttackTimeDelay"); }

engine::Routine AIMovementScript::AttackTimeDelay() {
    for (;;) {
        if (character && character->CharacterDieCheck) {
            AttackCheck = false;
            AnimationScript::PlayAnimation(Anim, 1, 0.0f);
            returnCheck = true;
            co_return;
        }
        co_await engine::waitSeconds(AttackDelay);
        AnimationScript::PlayAnimation(Anim, "AI_Hit", 1, 1.0f);
    }
}

void AIMovementScript::UnlockCharacter() {
    if (CC) CC->setEnabled(true);
    showHealthBar(true);
    StopCheck = false;
}

void AIMovementScript::GetDamageAnimationFunction() {
    GetDamageCheck = true;
    play("Get_Damage");
}

void AIMovementScript::SendDamageMessageFunction() {
    if (Target) Target->sendMessage("GetHit", PlayerHealthDetectID);
}

void AIMovementScript::LayerWeight() {
    AnimationScript::PlayAnimation(Anim, "Idle", 1, 0.0f);
    GetDamageCheck = false;
}

void AIMovementScript::GetDamageCheckFalse() { GetDamageCheck = false; }

void AIMovementScript::onTriggerEnter(engine::Collider& other) {
    if (other.object().tag == "Player") TempObject = &other.object();
}

void AIMovementScript::onTriggerExit(engine::Collider& other) {
    if (other.object().tag == "Player") TempObject = nullptr;
}

}  // namespace game
