#pragma once

#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_service.h"
#include "engine/core/service_registry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Runtime;

// One loaded scene: its objects, their lifecycle, routines and per-scene services.
// Objects built before activate() get no lifecycle calls until then.
//
// Lifetimes. The scene owns its objects, an object its children and components. They live until
// the scene unloads (every component is disabled, then destroyed, in scene order; everything is
// freed with the scene) or until destroyed at the end of a frame (destroy()). The pointers
// between the parts of one scene are plain (declared reference fields, handlers on one another's
// events, the lists one keeps of others) and rest on one rule: nothing is destroyed while another
// part still points at it. The game destroys nothing while a scene plays: what it no longer shows
// it hides and uses again. A debug build checks every destroy against the declared references
// (checksReferences). Whatever may outlive what it points at holds a Watch instead (a process
// service's view of the scene) or adds an instance event with its owner (Subscriptions).
class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Runtime& runtime() const { return *runtime_; }
    SceneServices& services() { return services_; }
    RoutineScheduler& routines() { return routines_; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    // Removal at the end of the frame.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Whether destroy() checks, when it removes, that no declared reference field still points
    // at what goes (an error logged for each one that does). On in debug builds.
#ifdef NDEBUG
    bool checksReferences = false;
#else
    bool checksReferences = true;
#endif

    // Active objects only; `name` may be a path "a/b/c" from a root.
    SceneObject* find(std::string_view nameOrPath) const;
    // Every object in scene order, active or not.
    template <class F>
    void forEachObject(F&& f) const {
        for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->visit(f);
    }
    template <class T, class F>
    void forEachComponent(F&& f) const {
        forEachObject([&](SceneObject& o) {
            for (const auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
        });
    }

    // Creates and enables everything built so far, in scene order; the scene is live from then on.
    void activate();
    bool live() const { return live_; }

    // Frame steps, driven by the runtime.
    void runPendingStarts();
    void callPhysicsStepHooks();
    void callFrameHooks();
    void finishFrame();  // pending destroys
    void notifyPause(bool paused);
    // Disables every component, then destroys every component.
    void unload();

    std::size_t objectCount() const;
    // Changes whenever an object moves to another parent, so that orders kept elsewhere know to
    // look again.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

private:
    friend class SceneObject;
    friend class Component;

    void componentAttached(Component& c);
    void activationChanged(SceneObject& root, bool nowActive);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void forget(Component& c);
    // Runs onDestroy once; a component that was never created hears nothing.
    void markDestroyed(Component& c);
    void destroyNow(SceneObject& object);
    void reportReferencesLeft(const std::vector<std::string>& references, const std::string& gone) const;
    void destroyComponents(SceneObject& root);

    Runtime* runtime_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    RoutineScheduler routines_;
    SceneServices services_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> frameCallers_;
    std::vector<Component*> physicsCallers_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::uint64_t hierarchyVersion_ = 0;
    bool live_ = false;
    bool unloading_ = false;
    bool unloaded_ = false;
};

}  // namespace engine
