/*
 * Drives the character's animator from its health and from attack requests. Health sets the attack
 * speed, which is handed to the animator on each fixed-update event. An attack starts at once but
 * ends in two steps: AnimationFunction only marks the end in LayerValueZero, and
 * SetLayerValueZero, also reachable as a message, then idles layer 1 and puts the weapon away.
 */
#include "game/player/character_animation_script.h"

#include "engine/animation/animator.h"
#include "game/core/delegate_script.h"
#include "game/player/animation_script.h"
#include "game/player/character_weapon_script.h"

namespace game {

namespace {
// Rises linearly with health: 0 gives 1.5 and 100 gives 3.0.
float attackSpeedOf(float health) { return health * 0.015f + 1.5f; }
}  // namespace

void CharacterAnimationScript::describe(engine::FieldList<CharacterAnimationScript>& f) {
    f.field("Anim", &CharacterAnimationScript::Anim);
    f.field("CharacterWeapon", &CharacterAnimationScript::CharacterWeapon);
    f.field("animationclass", &CharacterAnimationScript::animationclass);
    f.field("WeaponLevel", &CharacterAnimationScript::WeaponLevel);
    f.field("CalculatedValue", &CharacterAnimationScript::CalculatedValue);
    f.field("TempHealth", &CharacterAnimationScript::TempHealth);
    f.field("LayerValueZero", &CharacterAnimationScript::LayerValueZero);
}

void CharacterAnimationScript::onCreate() {
    if (Anim && !animationclass.empty()) Anim->setClipSet(animationclass[0].AnimationOverrider);
}

void CharacterAnimationScript::onEnable() {
    handlers_.add<&CharacterAnimationScript::FixedUpdateFunction>(DelegateScript::fixedupdatefunction);
}

// Derived afresh from TempHealth, so a CalculatedValue loaded through the fields does not last
// past start.
void CharacterAnimationScript::onStart() { CalculatedValue = attackSpeedOf(TempHealth); }

bool CharacterAnimationScript::onMessage(std::string_view message, int) {
    if (message == "SetLayerValueZero") { SetLayerValueZero(); return true; }
    if (message == "AnimationSpeedChangeF") { AnimationSpeedChangeF(); return true; }
    return false;
}

// Stores the health and its attack speed, but only returns the band's index; the clip set is not
// changed here.
int CharacterAnimationScript::AnimationSelectFunction(float health) {
    CalculatedValue = attackSpeedOf(health);
    TempHealth = health;
    for (std::size_t i = 0; i < animationclass.size(); ++i) {
        const AnimationClass& band = animationclass[i];
        // Both ends count, so with bands 100 to 50 and 50 to 0, a health of 50 takes whichever is
        // listed first.
        if (static_cast<float>(band.AnimationEndValue) <= health && health <= static_cast<float>(band.AnimationStartValue))
            return static_cast<int>(i);
    }
    // Health outside every band, such as 49.5 between 100 to 50 and 49 to 0, gets the last one; an
    // empty list gives -1.
    return static_cast<int>(animationclass.size()) - 1;
}

void CharacterAnimationScript::AnimationFunction(int ID, const std::vector<engine::SceneObject*>&, int WeaponLvl) {
    WeaponLevel = WeaponLvl;
    if (ID == 1) {
        // Cleared so that a SetLayerValueZero still to come from an earlier stop does not cut the
        // new attack short.
        LayerValueZero = false;
        CharacterWeaponScript::WeaponActiveCheck = true;
        AnimationScript::PlayAnimation(Anim, "Cut_Wool", 1, 1.0f);
    } else if (ID == 0) {
        // The weapon stays active until SetLayerValueZero runs.
        LayerValueZero = true;
        AnimationScript::PlayAnimation(Anim, "Idle");
    }
}

void CharacterAnimationScript::SetLayerValueZero() {
    // While the attack goes on the flag is false, and the call changes nothing.
    if (!LayerValueZero) return;
    CharacterWeaponScript::WeaponActiveCheck = false;
    AnimationScript::PlayAnimation(Anim, "Idle", 1, 0.0f);
    if (CharacterWeapon) {
        CharacterWeapon->WeaponDeactiveFunction();
        CharacterWeapon->WeaponTrailDeactiveFunction();
    }
}

void CharacterAnimationScript::AnimationSpeedChangeF() { CalculatedValue = attackSpeedOf(TempHealth); }

void CharacterAnimationScript::FixedUpdateFunction() {
    if (Anim) Anim->setFloat("AttackAnimationSpeed", CalculatedValue);
}

}  // namespace game
