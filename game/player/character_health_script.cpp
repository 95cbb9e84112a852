/*
 * Keeps the character's current health in tempcharacterhealth and pushes each change to the fill
 * bar, body shape, clip set and walking speed. Strikes and drains meet in CharacterHealthDetect,
 * heals come through HealthAddFunction, and both take an index into a table of amounts. A second,
 * smooth bar trails the real value on the fixed update. Two timed routines share a pair of flags
 * to decide when the bar is hidden, and the death routine resets both before it hides the
 * character and brings it back at half health.
 */
#include "game/player/character_health_script.h"

#include "engine/animation/animator.h"
#include "engine/animation/skinned_mesh_shape.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/icon_image.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/core/update_script.h"
#include "game/economy/scale_data.h"
#include "game/economy/tree_get_trigger_script.h"
#include "game/player/animation_script.h"
#include "game/player/character_animation_script.h"
#include "game/player/character_movement_script.h"
#include "game/player/character_trigger_script.h"
#include "game/player/character_weapon_script.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {
constexpr glm::vec3 kZero{0.0f};
// The damage index of a creature's ordinary strike, also drained at start.
constexpr int kStartDamageIndex = 2;
// A drain takes effect on every second call, beginning with the first, so 40 calls apply the entry
// at most 20 times.
constexpr int kStartDrainCalls = 40;
}  // namespace

void CharacterHealthScript::describe(engine::FieldList<CharacterHealthScript>& f) {
    f.field("characteranimationscript", &CharacterHealthScript::characteranimationscript);
    f.field("charactermovementscript", &CharacterHealthScript::charactermovementscript);
    f.field("TriggerScript", &CharacterHealthScript::TriggerScript);
    f.field("HealthObject", &CharacterHealthScript::HealthObject);
    f.field("scaledata", &CharacterHealthScript::scaledata);
    f.field("HealthFillBar", &CharacterHealthScript::HealthFillBar);
    f.field("SmoothHealthFillBar", &CharacterHealthScript::SmoothHealthFillBar);
    f.field("SmoothBarFillerSpeed", &CharacterHealthScript::SmoothBarFillerSpeed);
    f.field("CharacterHealth", &CharacterHealthScript::CharacterHealth);
    f.field("skinedmeshrenderer", &CharacterHealthScript::skinedmeshrenderer);
    f.field("characterhealthdetect", &CharacterHealthScript::characterhealthdetect);
    f.field("DieParticle", &CharacterHealthScript::DieParticle);
    f.field("HealthCollectThreshold", &CharacterHealthScript::HealthCollectThreshold);
    f.field("CharacterHealthAdd", &CharacterHealthScript::CharacterHealthAdd);
}

// Both messages carry an index into characterhealthdetect, not an amount of health.
bool CharacterHealthScript::onMessage(std::string_view message, int value) {
    if (message == "GetHit") { GetHit(value); return true; }
    if (message == "AnimationEvent") { AnimationEvent(value); return true; }
    return false;
}

void CharacterHealthScript::onCreate() {
    tempcharacterhealth = CharacterHealth;
    if (skinedmeshrenderer) skinedmeshrenderer->setBlendShapeWeight(0, 100.0f);
    // The smooth bar begins empty and HealthCalculate raises it to the real fraction. At the
    // default 0.25 per second, a climb to 0.8 takes 3.2 seconds.
    if (SmoothHealthFillBar) SmoothHealthFillBar->fillAmount = 0.0f;
}

void CharacterHealthScript::onEnable() {
    handlers_.add<&CharacterHealthScript::HealthCalculate>(DelegateScript::fixedupdatefunction);
}

void CharacterHealthScript::onStart() {
    // Every world starts the character a little hungry, bar, body and clip set to match.
    for (int i = 0; i < kStartDrainCalls; ++i) CharacterHealthDetect(kStartDamageIndex, false);
    // Raises the same request as hideBar, but with 0 as the duration, so the bar does not visibly
    // shrink when the world starts.
    DelegateScript::scaleup.raise(HealthObject, 0.0f, kZero, object().localScale, kZero, 0.0f);
}

engine::Animator* CharacterHealthScript::animator() const {
    return characteranimationscript ? characteranimationscript->Anim : nullptr;
}

void CharacterHealthScript::GetHit(int Damage) { CharacterHealthDetect(Damage, true); }

// The static switch gates only the drain from clip events. GetHit goes past it, so strikes count
// whatever its state.
void CharacterHealthScript::AnimationEvent(int DamageIndex) {
    if (UpdateScript::HealthDectectCheck) CharacterHealthDetect(DamageIndex, false);
}

// Strikes apply on every call, while drains alternate through HealthDetectCheck: four drain calls
// in a row apply the entry twice. Health is tested before the loss, so the strike that brings it
// to 0 does not kill; the next one does. A drain at 0 only pins the value there.
void CharacterHealthScript::CharacterHealthDetect(int Damage, bool AIAttack) {
    if (Damage < 0 || Damage >= static_cast<int>(characterhealthdetect.size())) {
        engine::log::warning(object().name + ": CharacterHealthScript has no damage entry " + std::to_string(Damage));
        return;
    }
    const int d = characterhealthdetect[static_cast<std::size_t>(Damage)].HealthDetect;
    if (tempcharacterhealth <= 0.0f) {
        tempcharacterhealth = 0.0f;
        // Unnamed: a strike during a death starts a further one.
        if (AIAttack) startRoutine(PlayerSpawnOnStartPositionTimeDelay());
        return;
    }
    if (AIAttack) {
        tempcharacterhealth = HealthDetectCalculate(tempcharacterhealth, d, CharacterHealth, HealthFillBar,
                                                    skinedmeshrenderer, animator(), characteranimationscript);
        // Only a strike brings up the bar. A drain changes the fill without showing it.
        HealthBarDeactiveFunction();
    } else if (HealthDetectCheck) {
        HealthDetectCheck = false;
        tempcharacterhealth = HealthDetectCalculate(tempcharacterhealth, d, CharacterHealth, HealthFillBar,
                                                    skinedmeshrenderer, animator(), characteranimationscript);
    } else {
        HealthDetectCheck = true;
    }
    // Reached on a skipped drain call too, but not at zero health, where the method has already
    // returned. It passes the full health, not what is left.
    if (charactermovementscript) charactermovementscript->SpeedDecreaseFunction(CharacterHealth, d);
}

// Mirrors the damage path without the alternation: each call with a valid index heals, raises the
// walking speed by the same table amount and shows the bar.
void CharacterHealthScript::HealthAddFunction(int index) {
    if (index < 0 || index >= static_cast<int>(CharacterHealthAdd.size())) {
        engine::log::warning(object().name + ": CharacterHealthScript has no heal entry " + std::to_string(index));
        return;
    }
    const int h = CharacterHealthAdd[static_cast<std::size_t>(index)];
    tempcharacterhealth = HealthAddCalculate(tempcharacterhealth, h, CharacterHealth, HealthFillBar, skinedmeshrenderer,
                                             animator(), characteranimationscript);
    if (charactermovementscript) charactermovementscript->SpeedIncreaseFunction(CharacterHealth, h);
    HealthBarActiveFunction();
}

// Runs on the fixed update and moves the smooth bar towards the real fraction by at most one step.
// The guard on CharacterHealth also keeps the division from meeting zero.
void CharacterHealthScript::HealthCalculate() {
    if (!SmoothHealthFillBar || CharacterHealth <= 0.0f) return;
    const float target = tempcharacterhealth / CharacterHealth;
    const float step = SmoothBarFillerSpeed * static_cast<float>(runtime().clock.deltaTime);
    float& fill = SmoothHealthFillBar->fillAmount;
    // Snapping within one step stops the bar from swinging around its target. With a step of
    // 0.005, a fill of 0.500 and a target of 0.503 land on 0.503 instead of overshooting to 0.505.
    if (std::abs(target - fill) <= step) fill = target;
    else fill += target > fill ? step : -step;
}

// Stopping the named routine first makes a repeated heal restart the 3 seconds instead of running
// two waits. The stopped run leaves HealthBarActive set, so the new one extends the display
// without scaling the bar up again.
void CharacterHealthScript::HealthBarActiveFunction() {
    stopRoutine("HealthBarActiveTimeDelay");
    startRoutine("HealthBarActiveTimeDelay", HealthBarActiveTimeDelay());
}

void CharacterHealthScript::HealthBarDeactiveFunction() {
    stopRoutine("HealthBarDeactiveTimeDelay");
    startRoutine("HealthBarDeactiveTimeDelay", HealthBarDeactiveTimeDelay());
}

void CharacterHealthScript::hideBar() {
    DelegateScript::scaleup.raise(HealthObject, 0.0f, kZero, object().localScale, kZero, 0.25f);
}

engine::Routine CharacterHealthScript::HealthBarDeactiveTimeDelay() {
    if (!HealthBarDeactive && !HealthBarActive && scaledata)
        DelegateScript::scaleup.raise(HealthObject, 0.0f, kZero, kZero, scaledata->DefaultScale, scaledata->ScaleDuration);
    HealthBarDeactive = true;
    co_await engine::waitSeconds(3.0);
    // Whichever wait ends last hides the bar. After a hit at 0 s and a heal at 2 s, this wait ends
    // at 3 s and sees HealthBarActive, so the bar stays until the heal's wait ends at 5 s.
    if (!HealthBarActive) hideBar();
    HealthBarDeactive = false;
}

// The heal's counterpart to the routine above, with the two flags in swapped roles. It passes
// ScaleUp where the hit passes zero.
engine::Routine CharacterHealthScript::HealthBarActiveTimeDelay() {
    if (!HealthBarDeactive && !HealthBarActive && scaledata)
        DelegateScript::scaleup.raise(HealthObject, 0.0f, kZero, scaledata->ScaleUp, scaledata->DefaultScale,
                                      scaledata->ScaleDuration);
    HealthBarActive = true;
    co_await engine::waitSeconds(3.0);
    if (!HealthBarDeactive) hideBar();
    HealthBarActive = false;
}

void CharacterHealthScript::setReachCollider(bool enabled) {
    if (!TriggerScript) return;
    if (auto* box = TriggerScript->object().getComponent<engine::BoxCollider>()) box->setEnabled(enabled);
}

// Switches only the renderer, so the object and its other components stay active while the body is
// hidden.
void CharacterHealthScript::setBodyShown(bool shown) {
    if (!skinedmeshrenderer) return;
    if (auto* mesh = skinedmeshrenderer->object().getComponent<engine::MeshRenderer>()) mesh->setEnabled(shown);
}

// Works in two halves around a 2 second wait: first control, weapon, contacts, bar and body are
// switched off, then health is restored and they are switched on again. Health stays at 0 during
// the wait unless a heal arrives.
engine::Routine CharacterHealthScript::PlayerSpawnOnStartPositionTimeDelay() {
    auto* controller = object().getComponent<engine::CharacterController>();
    auto* weapon = object().getComponent<CharacterWeaponScript>();
    // While this is set, InputFunction ignores the joystick.
    if (charactermovementscript) charactermovementscript->CharacterDieCheck = true;
    setReachCollider(false);
    if (weapon) {
        weapon->DieWeaponDisable();
        weapon->WeaponTrailDeactiveFunction();
    }
    if (TriggerScript) {
        TriggerScript->TempObject.clear();
        TriggerScript->Count = 0;
    }
    AnimationScript::PlayAnimation(animator(), "Cut_Wool", 1, 0.0f);
    if (controller) controller->setEnabled(false);
    // Switched off, the controller ends its contacts without an exit: the character leaves the
    // plots, fires and upgrade stations it stood in, so none goes on taking from it or showing a price.
    if (auto* triggers = object().getComponent<CharacterTriggerScript>()) triggers->LeaveEveryVolume();
    if (characteranimationscript) characteranimationscript->setEnabled(false);
    // Hidden until the respawn: the wait of an earlier hit or heal would show it again to hide it.
    stopRoutine("HealthBarDeactiveTimeDelay");
    stopRoutine("HealthBarActiveTimeDelay");
    // The stopped waits never reach the lines that clear their flags. Left set, they would keep
    // the bar from scaling up after the respawn.
    HealthBarDeactive = false;
    HealthBarActive = false;
    if (HealthObject) HealthObject->setActive(false);
    setBodyShown(false);
    if (DieParticle) DieParticle->setActive(true);

    co_await engine::waitSeconds(2.0);

    const float half = CharacterHealth * 0.5f;
    if (HealthObject) HealthObject->setActive(true);
    setBodyShown(true);
    // Set before showHealth and before the bar returns, so that everything shown agrees. A full
    // health of 100 comes back as 50.
    tempcharacterhealth = half;
    if (DieParticle) DieParticle->setActive(false);
    if (charactermovementscript) charactermovementscript->CharacterDieCheck = false;
    if (characteranimationscript) characteranimationscript->setEnabled(true);
    // Bar at 0.5, body and clip set of half health.
    showHealth(half, CharacterHealth, HealthFillBar, skinedmeshrenderer, animator(), characteranimationscript);
    setReachCollider(true);
    // Walking speed restarts at the full `speed`, although health is only half.
    if (charactermovementscript) charactermovementscript->tempspeed = charactermovementscript->speed;
    HealthBarActiveFunction();
    // With SpawnCheck set, the playerspawn listeners are told of the respawn; otherwise the
    // character is put at the start position, if there is one.
    if (GameControllerScript::SpawnCheck) {
        DelegateScript::playerspawn.raise(&object());
    } else if (GameControllerScript::Instance && GameControllerScript::Instance->StartPosition) {
        object().setPosition(GameControllerScript::Instance->StartPosition->position());
    }
    // Comes last, so the controller is still off while the character is being placed.
    if (controller) controller->setEnabled(true);
}

float CharacterHealthScript::healthFraction() const {
    return CharacterHealth > 0.0f ? std::clamp(tempcharacterhealth / CharacterHealth, 0.0f, 1.0f) : 1.0f;
}

}  // namespace game
