#pragma once

#include "engine/core/lifetime.h"
#include "engine/core/routine.h"

#include <string_view>

namespace engine {

class Collider;
class Runtime;
class Scene;
class SceneObject;
class Subscriptions;

// Behaviour attached to a scene object. The hooks follow the engine's lifecycle:
//   onCreate      once, the first time the object is active in the scene
//   onEnable      each time it becomes enabled with its object active
//   onStart       once, at the start of the first frame after its first enabling
//   onDisable     each time it stops being enabled with its object active
//   onDestroy     when removed at the end of a frame or when its scene unloads (after onDisable)
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The class name content files use for it (from its registration).
    std::string_view className() const;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled with its object active in the scene: its handlers are subscribed (see Subscriptions).
    bool isActiveAndEnabled() const { return live_; }
    bool created() const { return created_; }
    bool started() const { return started_; }
    // Ends when it is destroyed (its onDestroy has run), for Watches kept on it.
    const Lifetime& lifetime() const { return lifetime_; }

    // Timed routines, owned by this component. Not started (a null handle) while its object is
    // inactive in a live scene.
    RoutineHandle startRoutine(Routine routine) { return startRoutine("", std::move(routine)); }
    RoutineHandle startRoutine(std::string_view name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    // Whether a routine started under `name` has not yet ended or been stopped.
    bool routineRunning(std::string_view name) const;

    // Whether one object may carry several of this class; otherwise the game looks only at the
    // first, and the validator reports a second as a set-up fault.
    virtual bool mayRepeat() const { return false; }

    // Receives a message sent by name to its object; return true when it took it.
    virtual bool onMessage(std::string_view /*message*/, int /*value*/) { return false; }

    // Trigger notifications with the other side's collider.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}

    // Pause hook: the window lost focus or the app went to the background (and back).
    virtual void onAppPause(bool /*paused*/) {}

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // The engine's own per-frame and per-physics-step calls, for the few components that
    // set receivesFrameCall / receivesPhysicsStep in their constructor.
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}

    bool receivesFrameCall = false;
    bool receivesPhysicsStep = false;

private:
    friend class Scene;
    friend class SceneObject;
    friend class Subscriptions;
    // Lets go of the handlers its Subscriptions hold until now: `destroyed` for every set,
    // else those that last while it is enabled.
    void releaseSubscriptions(bool destroyed);

    SceneObject* object_ = nullptr;
    Subscriptions* subscriptions_ = nullptr;  // the first of its sets, linked in declaration order
    Lifetime lifetime_;
    bool enabled_ = true;
    bool live_ = false;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool dying_ = false;  // its destruction has begun
    bool destroyed_ = false;
};

}  // namespace engine
