/*
 * Works out a character's new health after a loss or a gain and brings its display in line with
 * it. Both calculations clamp the value, hand it to showHealth and return it. Nothing is stored
 * here, so the caller keeps the result and passes it back as temphealth the next time.
 */
#include "game/player/health_script.h"

#include "engine/animation/animator.h"
#include "engine/animation/skinned_mesh_shape.h"
#include "engine/ui/icon_image.h"
#include "game/player/character_animation_script.h"

#include <algorithm>

namespace game {

void HealthScript::showHealth(float health, float TotalHealth, engine::IconImage* HealthFillBar,
                              engine::SkinnedMeshShape* skinedmeshrenderer, engine::Animator* Anim,
                              CharacterAnimationScript* animationscript) {
    // A total of zero or less empties the bar instead of dividing by it; health 30 of 120 fills it
    // to 0.25.
    if (HealthFillBar) HealthFillBar->fillAmount = TotalHealth > 0.0f ? health / TotalHealth : 0.0f;
    // The weight is the health itself, so the body is at its fullest at full health.
    if (skinedmeshrenderer) skinedmeshrenderer->setBlendShapeWeight(0, health);
    if (!animationscript) return;
    // A negative band means no clip set is chosen, so the animator keeps the one it has.
    const int band = animationscript->AnimationSelectFunction(health);
    if (Anim && band >= 0) Anim->setClipSet(animationscript->animationclass[static_cast<std::size_t>(band)].AnimationOverrider);
}

float HealthScript::HealthDetectCalculate(float temphealth, int healthdetect, float TotalHealth,
                                          engine::IconImage* HealthFillBar, engine::SkinnedMeshShape* skinedmeshrenderer,
                                          engine::Animator* Anim, CharacterAnimationScript* animationscript) {
    // A loss larger than what is left stops at zero: 10 less 25 gives 0.
    const float health = std::max(0.0f, temphealth - static_cast<float>(healthdetect));
    showHealth(health, TotalHealth, HealthFillBar, skinedmeshrenderer, Anim, animationscript);
    return health;
}

float HealthScript::HealthAddCalculate(float temphealth, int healthAdd, float TotalHealth, engine::IconImage* HealthFillBar,
                                       engine::SkinnedMeshShape* skinedmeshrenderer, engine::Animator* Anim,
                                       CharacterAnimationScript* animationscript) {
    // A gain stops at the total: 90 plus 25 with a total of 100 gives 100.
    const float health = std::min(TotalHealth, temphealth + static_cast<float>(healthAdd));
    showHealth(health, TotalHealth, HealthFillBar, skinedmeshrenderer, Anim, animationscript);
    return health;
}

}  // namespace game
