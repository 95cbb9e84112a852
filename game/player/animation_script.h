#pragma once

#include <string_view>

namespace engine {
class Animator;
}

namespace game {

// Plays animator states by name without restarting one that is already current, so callers
// may ask for the same state every frame. A missing animator plays nothing.
struct AnimationScript {
    static void PlayAnimation(engine::Animator* Anim, std::string_view StateName);
    static void PlayAnimation(engine::Animator* Anim, std::string_view StateName, int LayerID, float LayerWait);
    static void PlayAnimation(engine::Animator* Anim, int LayerID, float LayerWait);
    static bool AnimationStateCheck(engine::Animator* Anim, std::string_view StateName, int LayerID);
};

}  // namespace game
