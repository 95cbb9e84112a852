#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class CharacterController;
class SceneObject;
}  // namespace engine

namespace game {

class CaveScript;
class CharacterAnimationScript;
class HelperAIHealthScript;

// A helper companion: frozen until freed, then it sits at its station's seat to eat, works at
// the cave wall when full, goes back to sit when starving and walks into the opened cave.
// Each physics step it walks to Target until nearer than 0.2 m, then does its errand there once;
// three flags say which errand, set by whoever sends it (its health, the station, the cave):
//   SitCheck         going to sit (Target is its seat): MoveBackAndSit
//   AttackCheck      going to work at the wall (Target is the wall's end point): AttackCheckFunction
//   GoInsidetheCave  walking the opened cave's path point by point: CaveUnlockDelgate
// Held (StopCheck) it stands frozen until freed.
class HelperAIMovementScript : public engine::Component {
public:
    HelperAIHealthScript* healthscript = nullptr;
    CharacterAnimationScript* animationscript = nullptr;
    engine::CharacterController* CC = nullptr;
    bool StopCheck = false;  // held (frozen) until freed
    float MoveSpeed = 1.0f;
    float MinimumSpeed = 1.5f;
    engine::SceneObject* Target = nullptr;
    engine::SceneObject* SittingTarget = nullptr;
    engine::SceneObject* EndPositionTarget = nullptr;
    engine::SceneObject* WeaponObject = nullptr;
    engine::SceneObject* HitParticlePosition = nullptr;
    std::string SaveString = "HelperAI1";
    bool SitCheck = true;
    float tempspeed = 0.0f;
    bool AttackCheck = false;
    CaveScript* CaveObject = nullptr;
    bool GoInsidetheCave = false;
    std::vector<engine::SceneObject*> MovePositions;
    int CavePositionCounter = 0;
    bool JustOneTimeRun = true;
    bool unfreezcheck = false;

    static void describe(engine::FieldList<HelperAIMovementScript>& f);

    void FixedUpdateFunction();
    void CaveUnlockDelgate(const std::vector<engine::SceneObject*>& transforms);
    void UnlockCharacter();
    void AttackCheckFunction();
    void MoveBackAndSit();
    void SetTarget(engine::SceneObject* target) { Target = target; }
    void SpeedDecreaseFunction(float health, int damage);
    void SpeedIncreaseFunction(float health, int damage);
    // Clip events.
    void HitObject();
    void WeaponActiveFunction();
    void WeaponDeactiveFunction();
    void HitParticleActive();

    // The stored unlock key: the world number followed by SaveString.
    std::string unlockKey() const;
    void play(std::string_view state);

    bool onMessage(std::string_view message, int value) override;

protected:
    void onEnable() override;
    void onStart() override;

private:
    void arrive();
    engine::Routine RecallFunctionTimeDelay();
    void showHealthBar(bool shown);
    void placeOnTarget();

    engine::Subscriptions handlers_{this};
};

}  // namespace game
