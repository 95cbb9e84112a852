/*
 * Compares the requested name with the layer's current state before playing it, while layer
 * weights are written on each call.
 */
#include "game/player/animation_script.h"

#include "engine/animation/animator.h"

namespace game {

void AnimationScript::PlayAnimation(engine::Animator* Anim, std::string_view StateName) {
    if (Anim && Anim->currentState(0) != StateName) Anim->play(StateName, 0);
}

void AnimationScript::PlayAnimation(engine::Animator* Anim, std::string_view StateName, int LayerID,
                                    float LayerWait) {
    if (!Anim) return;
    // Comes before the state check, so a layer already in StateName still gets its new weight.
    Anim->setLayerWeight(LayerID, LayerWait);
    if (Anim->currentState(LayerID) != StateName) Anim->play(StateName, LayerID);
}

void AnimationScript::PlayAnimation(engine::Animator* Anim, int LayerID, float LayerWait) {
    if (Anim) Anim->setLayerWeight(LayerID, LayerWait);
}

// A null animator also gives false.
bool AnimationScript::AnimationStateCheck(engine::Animator* Anim, std::string_view StateName, int LayerID) {
    return Anim && Anim->currentState(LayerID) == StateName;
}

}  // namespace game
