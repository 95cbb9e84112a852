#pragma once

namespace engine {

class SceneObject;

// Something that lives beside one scene (Scene::services()) and goes with it: its physics world,
// its animators, its tweens, its drawables. The runtime and the scene call every hook below, and
// no other, each in the order of the services' phases.
class SceneService {
public:
    // Where a scene service's hooks run among the others'; services of one phase run in the order
    // they were added.
    enum class Phase {
        Physics,    // moves the bodies and delivers the trigger notifications of each physics step
        Animation,  // advances the animators, which call their clip events
        Tweens,     // advances the tweens
        Late,       // anything else, after them
    };

    virtual ~SceneService() = default;
    virtual Phase framePhase() const { return Phase::Late; }
    virtual void physicsStep(double /*dt*/) {}  // frame step 3, after the components' physics-step calls
    virtual void advance(double /*dt*/) {}      // frame step 6, after the routines
    // Each object of a subtree destroyed while the scene plays, before it is freed.
    virtual void objectDestroyed(SceneObject&) {}
};

}  // namespace engine
