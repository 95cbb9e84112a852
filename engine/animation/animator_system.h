#pragma once

#include "engine/core/scene_service.h"

#include <vector>

namespace engine {

class Animator;

// Per-scene: moves the scene's enabled animators on once per frame (frame step 6, with the
// tweens), in the order they were enabled. Added by the first animator that is enabled.
class AnimatorSystem : public SceneService {
public:
    Phase framePhase() const override { return Phase::Animation; }
    void add(Animator& animator);
    void remove(Animator& animator);
    const std::vector<Animator*>& animators() const { return animators_; }

    void advance(double dt) override;

private:
    std::vector<Animator*> animators_;
    std::vector<Animator*> snapshot_;  // kept so a frame allocates nothing once warm
};

}  // namespace engine
