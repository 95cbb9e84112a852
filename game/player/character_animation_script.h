#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"
#include "game/player/animation_class.h"

#include <string_view>
#include <vector>

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace game {

class CharacterWeaponScript;

// Owns a character's animator: picks the clip set by health, feeds the attack speed and switches
// the attack layer on and off for the player's swings.
class CharacterAnimationScript : public engine::Component {
public:
    engine::Animator* Anim = nullptr;
    CharacterWeaponScript* CharacterWeapon = nullptr;  // player only
    std::vector<AnimationClass> animationclass;
    int WeaponLevel = 0;
    float CalculatedValue = 0.0f;
    float TempHealth = 0.0f;
    bool LayerValueZero = false;

    static void describe(engine::FieldList<CharacterAnimationScript>& f);

    // The index of the first band holding `health`, else the last index (-1 with no bands).
    int AnimationSelectFunction(float health);
    // ID 1: a target is in reach; 0: none. `Obj` is not read.
    void AnimationFunction(int ID, const std::vector<engine::SceneObject*>& Obj, int WeaponLvl);
    // End of a swing (clip event).
    void SetLayerValueZero();
    // Clip event.
    void AnimationSpeedChangeF();
    void FixedUpdateFunction();

    bool onMessage(std::string_view message, int value) override;

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;

private:
    engine::Subscriptions handlers_{this};
};

}  // namespace game
