#pragma once

#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/core/subscriptions.h"
#include "game/player/character_health_detect.h"
#include "game/player/health_script.h"

#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class CharacterAnimationScript;
class CharacterMovementScript;
class ScaleData;
class TreeGetTriggerScript;

// The player's health: lowered by creature strikes and by the drain that the character's own
// clips call away from the stations, raised by food. Bar, body morph, clip set and walking
// speed follow it; a strike at 0 kills, and the character comes back 2 seconds later.
class CharacterHealthScript : public HealthScript {
public:
    CharacterAnimationScript* characteranimationscript = nullptr;
    CharacterMovementScript* charactermovementscript = nullptr;
    TreeGetTriggerScript* TriggerScript = nullptr;
    engine::SceneObject* HealthObject = nullptr;
    ScaleData* scaledata = nullptr;
    engine::IconImage* HealthFillBar = nullptr;
    engine::IconImage* SmoothHealthFillBar = nullptr;
    float SmoothBarFillerSpeed = 0.25f;
    float CharacterHealth = 100.0f;
    engine::SkinnedMeshShape* skinedmeshrenderer = nullptr;
    std::vector<game::CharacterHealthDetect> characterhealthdetect;  // index = damage index
    engine::SceneObject* DieParticle = nullptr;
    int HealthCollectThreshold = 10;
    std::vector<int> CharacterHealthAdd;  // index = a food's heal index
    float tempcharacterhealth = 0.0f;
    bool HealthDetectCheck = true;
    bool HealthBarDeactive = false;
    bool HealthBarActive = false;

    static void describe(engine::FieldList<CharacterHealthScript>& f);

    void GetHit(int Damage);
    void AnimationEvent(int DamageIndex);
    void CharacterHealthDetect(int Damage, bool AIAttack);
    void HealthAddFunction(int index);
    void HealthBarActiveFunction();
    void HealthBarDeactiveFunction();
    void HealthCalculate();

    bool onMessage(std::string_view message, int value) override;


    // What a player sees of its health: the fraction of full, 0..1 (1 with no health set).
    float healthFraction() const;
protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;

private:
    engine::Routine HealthBarDeactiveTimeDelay();
    engine::Routine HealthBarActiveTimeDelay();
    engine::Routine PlayerSpawnOnStartPositionTimeDelay();
    engine::Animator* animator() const;
    void hideBar();
    void setReachCollider(bool enabled);
    void setBodyShown(bool shown);

    engine::Subscriptions handlers_{this};
};

}  // namespace game
