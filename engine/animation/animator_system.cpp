#include "engine/animation/animator_system.h"

#include "engine/animation/animator.h"

#include <algorithm>

namespace engine {

void AnimatorSystem::add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimatorSystem::remove(Animator& animator) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), &animator), animators_.end());
}

void AnimatorSystem::advance(double dt) {
    // Clip events may enable or disable animators; those disabled meanwhile are skipped.
    snapshot_.assign(animators_.begin(), animators_.end());
    for (Animator* a : snapshot_)
        if (a->isActiveAndEnabled()) a->advance(dt);
}

}  // namespace engine
