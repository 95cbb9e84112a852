/*
 * Keeps a helper's health between empty and CharacterHealth and passes each change on to its bar,
 * body shape, animation and speed. Clip events wear it down through CharacterHealthDetect, and
 * HealthAddFunction raises it; the inherited calculate functions return the new value, which is
 * stored in tempcharacterhealth. The movement script is told of both directions, sent to sit when
 * health is gone and to work once it is full.
 */
#include "game/creatures/helper_ai_health_script.h"

#include "engine/animation/animator.h"
#include "engine/animation/skinned_mesh_shape.h"
#include "engine/core/scene_object.h"
#include "engine/ui/icon_image.h"
#include "game/core/delegate_script.h"
#include "game/core/update_script.h"
#include "game/creatures/helper_ai_movement_script.h"
#include "game/player/character_animation_script.h"

namespace game {

void HelperAIHealthScript::describe(engine::FieldList<HelperAIHealthScript>& f) {
    f.field("helperaimovementscript", &HelperAIHealthScript::helperaimovementscript);
    f.field("animationscript", &HelperAIHealthScript::animationscript);
    f.field("CharacterHealth", &HelperAIHealthScript::CharacterHealth);
    f.field("skinedmeshrenderer", &HelperAIHealthScript::skinedmeshrenderer);
    f.field("HealthDetect", &HelperAIHealthScript::HealthDetect);
    f.field("HealthObject", &HelperAIHealthScript::HealthObject);
    f.field("HealthFillBar", &HelperAIHealthScript::HealthFillBar);
    f.field("tempcharacterhealth", &HelperAIHealthScript::tempcharacterhealth);
}

bool HelperAIHealthScript::onMessage(std::string_view message, int) {
    if (message == "AnimationEvent") { AnimationEvent(); return true; }
    return false;
}

// Health has to be full before onStart wears it down.
void HelperAIHealthScript::onCreate() { tempcharacterhealth = CharacterHealth; }

// One wear step is run for each point of CharacterHealth: at 100, i goes from 1 to 100. Going
// through the steps, not setting zero directly, lets the speed and the visuals follow.
void HelperAIHealthScript::onStart() {
    // Every world starts its helpers starving.
    for (int i = 1; static_cast<float>(i - 1) < CharacterHealth; ++i) CharacterHealthDetect();
}

namespace {
engine::Animator* animatorOf(CharacterAnimationScript* animation) { return animation ? animation->Anim : nullptr; }
}  // namespace

void HelperAIHealthScript::CharacterHealthDetect() {
    HelperAIMovementScript* move = helperaimovementscript;
    // The helper is sent back to its seat by a call that finds health already used up, not by the
    // step that uses it up, and only while unfreezcheck is set.
    if (tempcharacterhealth <= 0.0f) {
        tempcharacterhealth = 0.0f;
        if (move && move->unfreezcheck) move->MoveBackAndSit();
        return;
    }
    tempcharacterhealth = HealthDetectCalculate(tempcharacterhealth, HealthDetect, CharacterHealth, HealthFillBar,
                                                skinedmeshrenderer, animatorOf(animationscript), animationscript);
    // The speed drops by a step matching the health just lost; HealthAddFunction makes the
    // opposite call.
    if (move) move->SpeedDecreaseFunction(CharacterHealth, HealthDetect);
}

// The shared switch holds back clip events only; the wear in onStart calls CharacterHealthDetect
// directly and happens whatever it says.
void HelperAIHealthScript::AnimationEvent() {
    if (UpdateScript::HealthDectectCheck) CharacterHealthDetect();
}

void HelperAIHealthScript::HealthAddFunction(int health) {
    tempcharacterhealth = HealthAddCalculate(tempcharacterhealth, health, CharacterHealth, HealthFillBar,
                                             skinedmeshrenderer, animatorOf(animationscript), animationscript);
    DelegateScript::scaleup.raise(HealthObject, 0.0f, glm::vec3(0.0f), glm::vec3(1.2f), glm::vec3(1.0f), 0.15f);
    if (helperaimovementscript) helperaimovementscript->SpeedIncreaseFunction(CharacterHealth, health);
    // Food that arrives at full health stops the pending countdown and starts a new one, so the
    // helper leaves one second after the last of it.
    if (tempcharacterhealth >= CharacterHealth) {
        if (helperaimovementscript) helperaimovementscript->play("Idle");
        stopRoutine("EndTargetSetTimeDelay");
        startRoutine("EndTargetSetTimeDelay", EndTargetSetTimeDelay());
    }
}

// The helper stands idle for this second before AttackCheckFunction is called.
engine::Routine HelperAIHealthScript::EndTargetSetTimeDelay() {
    co_await engine::waitSeconds(1.0);
    if (helperaimovementscript) helperaimovementscript->AttackCheckFunction();
}

}  // namespace game
