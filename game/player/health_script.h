#pragma once

#include "engine/core/component.h"

namespace engine {
class Animator;
class IconImage;
class SkinnedMeshShape;
}  // namespace engine

namespace game {

class CharacterAnimationScript;

// The health calculations the player and the helpers share: the new value, and the bar, body
// morph and clip set that follow it.
class HealthScript : public engine::Component {
public:
    float HealthDetectCalculate(float temphealth, int healthdetect, float TotalHealth, engine::IconImage* HealthFillBar,
                                engine::SkinnedMeshShape* skinedmeshrenderer, engine::Animator* Anim,
                                CharacterAnimationScript* animationscript);
    float HealthAddCalculate(float temphealth, int healthAdd, float TotalHealth, engine::IconImage* HealthFillBar,
                             engine::SkinnedMeshShape* skinedmeshrenderer, engine::Animator* Anim,
                             CharacterAnimationScript* animationscript);

protected:
    // Shows `health`: the bar's fill, blend shape 0 and the clip set of its band.
    static void showHealth(float health, float TotalHealth, engine::IconImage* HealthFillBar,
                           engine::SkinnedMeshShape* skinedmeshrenderer, engine::Animator* Anim,
                           CharacterAnimationScript* animationscript);
};

}  // namespace game
