#pragma once

namespace engine {

class Scene;
class SceneObject;

// Something that lives beside the process (Runtime::services()) from its start to its end,
// whatever scene is loaded: the store, the window, the input, the sound. The runtime calls every
// hook below, and no other: beginFrame and draw in the order of the services' phases, the rest in
// the order the services were added.
class ProcessService {
public:
    // Where beginFrame and draw run among the other process services'; services of one phase run
    // in the order they were added.
    enum class Phase {
        Platform,     // reads the platform's events: the window
        MakeInput,    // makes or reads the frame's input: setting keys, an input script, the built-in player
        RecordInput,  // sees the frame's input complete
        Late,         // anything else, after them
    };

    virtual ~ProcessService() = default;
    virtual Phase framePhase() const { return Phase::Late; }
    virtual void beginFrame() {}  // frame step 1, before anything of the scene runs
    virtual void draw() {}        // frame step 8, after the scene loads of the frame
    virtual void sceneLoaded(Scene&) {}     // after a scene's components are created and enabled
    virtual void sceneUnloading(Scene&) {}  // before a scene's components are disabled
    // Each object of a subtree destroyed while its scene plays, before it is freed.
    virtual void objectDestroyed(SceneObject&) {}
    virtual void appPaused(bool /*paused*/) {}  // after the scene's components heard of it
    virtual void lowMemory() {}                 // the platform may end the app soon
};

}  // namespace engine
