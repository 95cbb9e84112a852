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

namespace {

// The animator states it plays, as its animator data names them.
constexpr const char* kStandingPose = "Standing_Pose";  // locked or dead
constexpr const char* kIdle = "Idle";
constexpr const char* kRun = "AI_Run";
constexpr const char* kStrike = "AI_Hit";           // on the strike layer
constexpr const char* kGetDamage = "Get_Damage";
constexpr int kBaseLayer = 0, kStrikeLayer = 1;

// Nearer than this to a point it walks to, it is there.
constexpr float kAtPoint = 0.1f;

}  // namespace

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

// A creature that begins locked has its controller disabled and its bar hidden until
// UnlockCharacter.
void AIMovementScript::onCreate() {
    if (!aihealthscript) aihealthscript = object().getComponent<AIHealthScript>();
    if (CC) CC->setEnabled(!StopCheck);
    showHealthBar(!StopCheck);
}

void AIMovementScript::onEnable() {
    handlers_.add<&AIMovementScript::FixedUpdateFunction>(DelegateScript::fixedupdatefunction);
}

// With no controller or player found, Target keeps its loaded value; if that is null the creature
// takes no step.
void AIMovementScript::onStart() {
    if (auto* controller = GameControllerScript::Instance; controller && controller->Player) {
        Target = controller->Player;
        character = Target->getComponent<CharacterMovementScript>();
    }
}

void AIMovementScript::showHealthBar(bool shown) {
    if (aihealthscript && aihealthscript->HealthBarObject) aihealthscript->HealthBarObject->setActive(shown);
}

// The home is filled in by AIHealthScript::onStart and is the origin before that. Without a health
// script, home is wherever the creature stands.
glm::vec3 AIMovementScript::homePoint() const { return aihealthscript ? aihealthscript->_startPos : object().position(); }

float AIMovementScript::stepTime() const { return static_cast<float>(runtime().clock.deltaTime); }

void AIMovementScript::play(const char* state) { AnimationScript::PlayAnimation(Anim, state); }

AIMovementScript::Band AIMovementScript::bandOf(float d) const {
    // In this order: with StopDistance above StartFollowDistance there is no chase band, and the
    // player between the two is away.
    if (d > StopDistance && d < StartFollowDistance) return Band::Chase;
    if (d > StartFollowDistance) return Band::Away;
    if (d < StopDistance) return Band::Strike;
    return Band::Boundary;
}

void AIMovementScript::FixedUpdateFunction() {
    if (StopCheck) {
        // Locked in its pen or dead: standing still, the strike layer silent.
        play(kStandingPose);
        AnimationScript::PlayAnimation(Anim, kIdle, kStrikeLayer, 0.0f);
        return;
    }
    if (!Target) return;

    const glm::vec3 position = object().position();
    const glm::vec3 target = Target->position();
    const float d = glm::length(glm::vec3(target.x, position.y, target.z) - position);
    const bool running = AnimationScript::AnimationStateCheck(Anim, kRun, kBaseLayer);
    switch (bandOf(d)) {
    case Band::Chase: chase(target, running); break;
    case Band::Away:
        if (returnCheck) walkHome(running);
        else waitAway();
        break;
    case Band::Strike: strike(); break;
    case Band::Boundary:
        // Exactly at StopDistance (or StartFollowDistance): no band claims the step, so the creature
        // neither moves nor strikes nor changes its animation, and keeps every flag and timer as
        // they stand; the next step that finds the player off the line decides.
        break;
    }
}

void AIMovementScript::chase(const glm::vec3& target, bool running) {
    // A hit taken while chasing is over; any strikes under way stop, and the next time it is
    // within reach it strikes at once.
    GetDamageCheck = false;
    MovementScript::MoveFunction(object(), target, CC, MoveSpeed, StopDistance, stepTime());
    if (glm::length(object().position() - target) < kAtPoint && returnCheck) returnCheck = false;
    if (!running) {
        play(kRun);
        stopRoutine("ReturnToStartPositionTimeDelay");  // the player came back before it gave up
    }
    StopAttackFunction();
    AttackCheck = true;
}

void AIMovementScript::walkHome(bool running) {
    // It gave up on the player (ReturnDelay seconds away, or the player died): back to where it
    // started, then it waits there.
    const glm::vec3 home = homePoint();
    MovementScript::MoveFunction(object(), home, CC, MoveSpeed, StopDistance, stepTime());
    if (glm::length(object().position() - home) < kAtPoint) returnCheck = false;
    if (!running) {
        play(kRun);
        stopRoutine("ReturnToStartPositionTimeDelay");
    }
}

void AIMovementScript::waitAway() {
    // The player is out of range: it stands, and gives up after ReturnDelay seconds unless a hit
    // it is taking keeps its animation.
    if (!AnimationScript::AnimationStateCheck(Anim, kIdle, kBaseLayer) && !GetDamageCheck) {
        play(kIdle);
        startRoutine("ReturnToStartPositionTimeDelay", ReturnToStartPositionTimeDelay());
    }
}

void AIMovementScript::strike() {
    // Within reach: it stands and strikes, the first strike at once and then every AttackDelay
    // seconds, until the player leaves the band or dies.
    if (!AnimationScript::AnimationStateCheck(Anim, kIdle, kBaseLayer) && !GetDamageCheck) play(kIdle);
    if (AttackCheck) {
        AttackCheck = false;
        GetDamageCheck = true;
        AnimationScript::PlayAnimation(Anim, kStrike, kStrikeLayer, 1.0f);
        AttackFunction();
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
            // The player is dead: no more strikes, and it goes home.
            AttackCheck = false;
            AnimationScript::PlayAnimation(Anim, kStrikeLayer, 0.0f);
            returnCheck = true;
            co_return;
        }
        co_await engine::waitSeconds(AttackDelay);
        AnimationScript::PlayAnimation(Anim, kStrike, kStrikeLayer, 1.0f);
    }
}

// Undoes the locked state from onCreate: controller, health bar and StopCheck change together.
void AIMovementScript::UnlockCharacter() {
    if (CC) CC->setEnabled(true);
    showHealthBar(true);
    StopCheck = false;
}

void AIMovementScript::GetDamageAnimationFunction() {
    GetDamageCheck = true;
    play(kGetDamage);
}

// Called from the strike clip rather than the strike routine, so the damage lands at the clip's
// moment of impact.
void AIMovementScript::SendDamageMessageFunction() {
    if (Target) Target->sendMessage("GetHit", PlayerHealthDetectID);
}

void AIMovementScript::LayerWeight() {
    AnimationScript::PlayAnimation(Anim, kIdle, kStrikeLayer, 0.0f);
    GetDamageCheck = false;
}

void AIMovementScript::GetDamageCheckFalse() { GetDamageCheck = false; }

void AIMovementScript::onTriggerEnter(engine::Collider& other) {
    if (other.object().tag == "Player") TempObject = &other.object();
}

void AIMovementScript::onTriggerExit(engine::Collider& other) {
    if (other.object().tag == "Player") TempObject = nullptr;
}

AIMovementScript::Seen AIMovementScript::seen() const {
    Seen s;
    const AIHealthScript* health = aihealthscript;
    s.out = object().activeInHierarchy() && !StopCheck && health && health->InnerBody &&
            health->InnerBody->activeInHierarchy();
    s.weaponID = WeaponRequiredID;
    if (health) {
        s.resourceID = health->ResourceID;
        s.weaponLevel = health->WeaponLevelRequired;
        s.health = health->tempHealth;
    }
    return s;
}

}  // namespace game
