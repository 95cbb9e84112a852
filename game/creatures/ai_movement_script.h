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

// A wild creature. Each physics step it looks at how far the player is and acts by band:
//   Strike   nearer than StopDistance: stands and strikes, at once and every AttackDelay seconds
//   Chase    between StopDistance and StartFollowDistance: runs at the player
//   Away     beyond StartFollowDistance: stands, and after ReturnDelay seconds walks home
//   Boundary exactly at either distance: changes nothing that step
// Its flags say where it is within a band: returnCheck (given up, walking home), AttackCheck
// (the next strike in reach comes at once), GetDamageCheck (a hit's animation plays, or a strike
// is under way). Locked (StopCheck) it stands still until freed.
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


    // What a player sees of the creature: out and about (not penned, not down), the meat it drops,
    // the weapon and level it takes, and its health.
    struct Seen {
        bool out = false;
        int resourceID = -1, weaponID = -1, weaponLevel = 0;
        int health = 0;
    };
    Seen seen() const;
protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;

private:
    enum class Band { Strike, Chase, Away, Boundary };
    Band bandOf(float distance) const;
    void chase(const glm::vec3& target, bool running);
    void walkHome(bool running);
    void waitAway();
    void strike();

    engine::Routine ReturnToStartPositionTimeDelay();
    engine::Routine AttackTimeDelay();
    void play(const char* state);
    void showHealthBar(bool shown);
    glm::vec3 homePoint() const;
    float stepTime() const;

    engine::Subscriptions handlers_{this};
};

}  // namespace game
