#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

#include <glm/vec3.hpp>

namespace engine {
class Animator;
class CharacterController;
class SceneObject;
}  // namespace engine

namespace game {

class AIHealthScript;
class CharacterMovementScript;

// A wild creature's states: waits at home, chases the player within its range, strikes at close
// range every few seconds and walks home when the player stays away.
class AIMovementScript : public engine::Component {
public:
    AIHealthScript* aihealthscript = nullptr;
    engine::Animator* Anim = nullptr;
    engine::CharacterController* CC = nullptr;
    bool StopCheck = false;  // locked or dead
    float MoveSpeed = 2.0f;
    float StartFollowDistance = 10.0f;
    float StopDistance = 2.0f;
    float ReturnDelay = 3.0f;
    float AttackDelay = 2.0f;
    int WeaponRequiredID = 0;      // the weapon the player draws against this creature
    int PlayerHealthDetectID = 2;  // damage index each strike sends
    engine::SceneObject* Target = nullptr;
    bool GetDamageCheck = false;
    engine::SceneObject* TempObject = nullptr;
    CharacterMovementScript* character = nullptr;
    bool returnCheck = false;
    bool AttackCheck = true;

    static void describe(engine::FieldList<AIMovementScript>& f);

    void FixedUpdateFunction();
    void UnlockCharacter();
    void GetDamageAnimationFunction();
    void AttackFunction();
    void StopAttackFunction();
    // Clip events.
    void SendDamageMessageFunction();
    void LayerWeight();
    void GetDamageCheckFalse();

    bool onMessage(std::string_view message, int value) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;

private:
    engine::Routine ReturnToStartPositionTimeDelay();
    engine::Routine AttackTimeDelay();
    void play(const char* state);
    void showHealthBar(bool shown);
    glm::vec3 homePoint() const;
    float stepTime() const;

    engine::Subscriptions handlers_{this};
};

}  // namespace game
