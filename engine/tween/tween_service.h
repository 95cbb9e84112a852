#pragma once

#include "engine/core/scene_service.h"
#include "engine/tween/ease.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

// How one tween runs. A loop count of 0 or 1 plays once, -1 repeats without end.
struct TweenSpec {
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    int loops = 0;
    LoopKind loopKind = LoopKind::Restart;
    std::function<void()> onComplete;
};

using TweenId = std::uint64_t;

// The tweens of one scene, advanced once per frame after the timed routines.
// A tween belongs to a scene object: pausing or killing "the tweens of an object" means those,
// and a destroyed object's tweens are dropped with it.
class TweenService : public SceneService {
public:
    Phase framePhase() const override { return Phase::Tweens; }
    // The scene's tween service, added on first use.
    static TweenService& of(Scene& scene);

    TweenId position(SceneObject& object, glm::vec3 to, TweenSpec spec);
    TweenId localPosition(SceneObject& object, glm::vec3 to, TweenSpec spec);
    // Rotations take the shortest way.
    TweenId rotation(SceneObject& object, glm::quat to, TweenSpec spec);
    TweenId localRotation(SceneObject& object, glm::quat to, TweenSpec spec);
    TweenId scale(SceneObject& object, glm::vec3 to, TweenSpec spec);
    // Any value of an object reached through a getter and a setter (a screen rectangle's anchored
    // position, an image's opacity).
    TweenId vec2(SceneObject& owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                 glm::vec2 to, TweenSpec spec);
    TweenId value(SceneObject& owner, std::function<float()> get, std::function<void(float)> set, float to,
                  TweenSpec spec);

    // Stops the object's tweens where they stand; play() lets them go on.
    void pause(const SceneObject& object);
    void play(const SceneObject& object);
    // Removes the object's tweens, first jumping each to its end when `complete`.
    void kill(const SceneObject& object, bool complete = false);
    void kill(TweenId id, bool complete = false);

    bool running(TweenId id) const;
    std::size_t count() const;
    std::size_t count(const SceneObject& object) const;

    void advance(double dt) override;
    void objectDestroyed(SceneObject& object) override;

private:
    enum class Shape { Linear, Rotation };
    struct Tween {
        TweenId id;
        SceneObject* owner;
        Shape shape;
        std::function<glm::vec4()> get;
        std::function<void(const glm::vec4&)> set;
        glm::vec4 from{0.0f};
        glm::vec4 to{0.0f};
        TweenSpec spec;
        double waited = 0.0;   // of the delay
        double elapsed = 0.0;  // since the start
        bool started = false;
        bool paused = false;
        bool dead = false;
    };

    TweenId add(SceneObject& owner, Shape shape, std::function<glm::vec4()> get,
                std::function<void(const glm::vec4&)> set, glm::vec4 to, TweenSpec spec);
    void begin(Tween& t);
    // Applies the value at `elapsed`; true when the last cycle is over.
    bool apply(Tween& t);
    void finish(Tween& t);
    // Drops it at the end of the frame, first jumping it to its end when `complete`.
    void remove(Tween& t, bool complete);
    glm::vec4 valueAt(const Tween& t, long cycle, float fraction) const;
    Tween* findTween(TweenId id) const;

    std::vector<std::unique_ptr<Tween>> tweens_;
    // Ended tweens, cleared, for the next ones to reuse.
    std::vector<std::unique_ptr<Tween>> spare_;
    TweenId nextId_ = 1;
};

}  // namespace engine
