/*
 * Moves the character once per update, either from the joystick or along a list of cave positions,
 * and picks the run or idle clip to match. InputFunction is the entry point and hands over to
 * caveWalk while GoInsidetheCave is set. The health script lowers and raises tempspeed through the
 * two speed methods, and both kinds of walking add MinimumSpeed to it.
 */
#include "game/player/character_movement_script.h"

#include "engine/core/rotation_math.h"
#include "engine/core/runtime.h"
#include "engine/input/joystick.h"
#include "engine/physics/character_controller.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/player/animation_script.h"
#include "game/player/character_animation_script.h"
#include "game/player/movement_script.h"

namespace game {

void CharacterMovementScript::describe(engine::FieldList<CharacterMovementScript>& f) {
    f.field("CC", &CharacterMovementScript::CC);
    f.field("characteranimator", &CharacterMovementScript::characteranimator);
    f.field("VJoyStick", &CharacterMovementScript::VJoyStick);
    f.field("speed", &CharacterMovementScript::speed);
    f.field("MinimumSpeed", &CharacterMovementScript::MinimumSpeed);
    f.field("SlopUpSpeed", &CharacterMovementScript::SlopUpSpeed);
    f.field("rotationSpeed", &CharacterMovementScript::rotationSpeed);
    f.field("CameraObject", &CharacterMovementScript::CameraObject);
    f.field("ParticleTargetPosition", &CharacterMovementScript::ParticleTargetPosition);
}

void CharacterMovementScript::onStart() {
    tempspeed = speed;
    // Time runs at normal rate from here, whatever scale was left on the clock.
    runtime().clock.timeScale = 1.0;
}

void CharacterMovementScript::onEnable() {
    handlers_.add<&CharacterMovementScript::InputFunction>(DelegateScript::updatefunction);
    handlers_.add<&CharacterMovementScript::CaveUnlockDelgate>(DelegateScript::caveunlockdelegate);
}

void CharacterMovementScript::play(const char* state) {
    AnimationScript::PlayAnimation(characteranimator ? characteranimator->Anim : nullptr, state);
}

void CharacterMovementScript::InputFunction() {
    // Tested before CharacterDieCheck, so neither the joystick nor a death interrupts a cave walk.
    if (GoInsidetheCave) {
        caveWalk();
        return;
    }
    if (CharacterDieCheck) return;

    horizontalInput = VJoyStick ? VJoyStick->horizontal() : 0.0f;
    verticalInput = VJoyStick ? VJoyStick->vertical() : 0.0f;
    const float frameTime = static_cast<float>(runtime().clock.deltaTime);

    // Both axes, not either: a stick held exactly along one axis turns without walking.
    if (horizontalInput != 0.0f && verticalInput != 0.0f) {
        // Walks along the current facing, not the stick's direction, so a turn under way bends the
        // path. How far the stick is pushed does not matter: the defaults give 1.5 + 0.5 = 2 units
        // per second, and 0.5 remains when tempspeed is 0.
        if (CC) CC->Move(object().forward() * frameTime * (tempspeed + MinimumSpeed));
        // The first walk moves the onboarding from step 0 to step 1, once in this component's
        // life.
        if (JustOneTimeRun) {
            JustOneTimeRun = false;
            if (auto* controller = GameControllerScript::Instance) {
                controller->OnBoardingDeActiveFunction(0);
                controller->OnBoardingActiveFunction(1, 0.0f);
            }
        }
        play("Run");
    } else {
        play("Idle");
    }

    const glm::vec3 direction(horizontalInput, 0.0f, verticalInput);
    const float length = glm::length(direction);
    if (length <= 1e-5f) return;  // a released stick keeps the last facing
    const glm::quat facing = engine::lookRotation(direction / length);
    // Limits the turn per frame: the default 600 over a 0.02 s frame allows 12, so a reversal
    // takes several frames.
    object().setRotation(engine::rotateTowards(object().rotation(), facing, rotationSpeed * frameTime));
}

void CharacterMovementScript::caveWalk() {
    if (!Target) {
        GoInsidetheCave = false;
        return;
    }
    const glm::vec3 position = object().position();
    const glm::vec3 target = Target->position();
    // The target's height is replaced by the character's own, so a point above or below still
    // counts as reached within 0.2 on the flat.
    const float distance = glm::length(glm::vec3(target.x, position.y, target.z) - position);
    if (distance >= 0.2f) {
        MovementScript::MoveFunction(object(), target, CC, tempspeed + MinimumSpeed, 0.0f,
                                     static_cast<float>(runtime().clock.deltaTime));
        play("Run");
        return;
    }
    // An arrival only picks the next point, and walking resumes on the next update. With three
    // positions and the counter at 0, arrivals raise it to 1, 2 and then 3, which ends the walk.
    CavePositionCounter += 1;
    if (CavePositionCounter < static_cast<int>(MovementPositions.size())) {
        Target = MovementPositions[CavePositionCounter];
        return;
    }
    GoInsidetheCave = false;
    Target = MovementPositions.empty() ? nullptr : MovementPositions.back();
    play("Idle");
}

void CharacterMovementScript::CaveUnlockDelgate(const std::vector<engine::SceneObject*>& transforms) {
    if (transforms.empty()) return;  // a cave without a path has nowhere to walk
    // Copies the list but not the objects, which must outlive the walk.
    MovementPositions = transforms;
    Target = transforms[0];
    GoInsidetheCave = true;
    MovementScript::PassOtherCharacters(CC);
}

// `health` is the full health from the health script, not the current value. tempspeed changes
// while `speed` stays as the base.
void CharacterMovementScript::SpeedDecreaseFunction(float health, int damage) {
    tempspeed = MovementScript::SpeedDecrease(tempspeed, speed, health, damage);
}

void CharacterMovementScript::SpeedIncreaseFunction(float health, int damage) {
    tempspeed = MovementScript::SpeedIncrease(tempspeed, speed, health, damage);
}

}  // namespace game
