/*
 * Owns a tree of objects and takes their components through create, enable, start, frame and
 * physics calls, disable and destroy. Objects are held by unique_ptr in the roots and in their
 * parents, while the queues and caller lists hold raw pointers that must be removed before a
 * component is freed. Flags on each component record how far it has come, and are set before the
 * matching hook runs so that a hook calling back in does not repeat a step. Destruction asked for
 * during a frame is queued and carried out in finishFrame(); unload() ends the whole scene at
 * once.
 */
#include "engine/core/scene.h"

#include "engine/core/component.h"
#include "engine/core/dangling_references.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <deque>

namespace engine {

namespace {

template <class T>
void eraseValue(std::vector<T*>& v, const T* value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

// Objects of the subtree whose activity follows the root's: subtrees switched off by
// their own flag are left out. Kept per nesting depth so activation needs no allocation
// once warm (pools switch objects on and off during play). A deque, because a hook may
// activate another subtree while an outer activation still walks its own buffer.
class ActivationScratch {
public:
    // Clearing keeps the capacity, and growing the deque leaves the outer levels' buffers in
    // place. Each call needs its own releaseOne(), the innermost first.
    std::vector<SceneObject*>& acquire() {
        if (depth_ == buffers_.size()) buffers_.emplace_back();
        auto& b = buffers_[depth_++];
        b.clear();
        return b;
    }
    void releaseOne() { --depth_; }

private:
    std::deque<std::vector<SceneObject*>> buffers_;
    std::size_t depth_ = 0;
};

// One set of buffers serves every scene without a lock, so activation has to stay on one thread.
ActivationScratch& scratch() {
    static ActivationScratch s;
    return s;
}

// Parents come before their children. The root is added whatever its own flag says, since it may
// just have been switched off.
void collectFollowing(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (const auto& c : o.children())
        if (c->activeSelf()) collectFollowing(*c, out);
}

}  // namespace

// Waits follow the runtime's scaled time and frame count through these pointers, so the runtime
// must outlive the scene.
Scene::Scene(Runtime& runtime, std::string name)
    : runtime_(&runtime), name_(std::move(name)), routines_(&runtime.clock.time, &runtime.clock.frameCount) {}

// A scene that was never activated, such as a dropped background load, has run no component hooks
// through the scene and is freed without unload().
Scene::~Scene() {
    if (live_ && !unloaded_) unload();
    services_.clear();
    roots_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *owned;
    ref.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(owned));
    return ref;
}

// The object stays valid until finishFrame(). The flag keeps a second request from queueing it
// twice.
void Scene::destroy(SceneObject& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    destroyQueue_.push_back(&object);
}

void Scene::destroy(Component& component) {
    if (component.destroyed_) return;
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), &component) ==
        componentDestroyQueue_.end())
        componentDestroyQueue_.push_back(&component);
}

// Finds active objects only. A name with a slash is matched level by level from the roots; a plain
// name is searched depth first, each object before its children.
SceneObject* Scene::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        const std::vector<std::unique_ptr<SceneObject>>* level = &roots_;
        SceneObject* found = nullptr;
        std::string_view rest = nameOrPath;
        while (!rest.empty()) {
            const auto slash = rest.find('/');
            const std::string_view part = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            found = nullptr;
            // Takes the first active match and never goes back: with two roots named A, the path
            // A/B looks only under the first.
            for (const auto& o : *level)
                if (o->activeSelf_ && o->name == part) { found = o.get(); break; }
            if (!found) return nullptr;
            level = &found->children_;
        }
        return found;
    }
    SceneObject* hit = nullptr;
    auto search = [&](auto&& self, const std::vector<std::unique_ptr<SceneObject>>& level) -> bool {
        for (const auto& o : level) {
            // Skips the whole subtree, so an active child of an inactive parent is not found.
            if (!o->activeSelf_) continue;
            if (o->name == nameOrPath) { hit = o.get(); return true; }
            if (self(self, o->children_)) return true;
        }
        return false;
    };
    search(search, roots_);
    return hit;
}

void Scene::activate() {
    if (live_) return;
    // Set first, because activationChanged() does nothing in a scene that is not live.
    live_ = true;
    // Walks by index because a hook may add roots and move the vector. Components already enabled
    // by then are passed over.
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i]->activeSelf_) activationChanged(*roots_[i], true);
}

// The caller lists take the component even while it is inactive; the calling loops test its state.
// In a scene not yet live, or on an inactive object, onCreate() waits for activation.
void Scene::componentAttached(Component& c) {
    if (c.receivesFrameCall) frameCallers_.push_back(&c);
    if (c.receivesPhysicsStep) physicsCallers_.push_back(&c);
    if (!live_ || unloading_ || !c.object_->activeInHierarchy()) return;
    if (!c.created_) { c.created_ = true; c.onCreate(); }
    // Tested again because onCreate() may have switched the object off or destroyed the component.
    if (c.enabled_ && !c.destroyed_ && c.object_->activeInHierarchy()) enableComponent(c);
}

// Expects the activity flag to have changed already, since both branches ask activeInHierarchy().
// The objects are collected before any hook runs, so changes made by hooks do not disturb the
// walk.
void Scene::activationChanged(SceneObject& root, bool nowActive) {
    if (!live_ || unloading_) return;
    auto& objects = scratch().acquire();
    collectFollowing(root, objects);
    if (nowActive) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            SceneObject& o = *objects[i];
            for (std::size_t k = 0; k < o.components_.size(); ++k) {
                if (!o.activeInHierarchy()) break;  // a hook switched it off again
                Component& c = *o.components_[k];
                if (c.destroyed_) continue;
                if (!c.created_) { c.created_ = true; c.onCreate(); }
                if (c.enabled_ && !c.live_ && o.activeInHierarchy()) enableComponent(c);
            }
        }
    } else {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            SceneObject& o = *objects[i];
            for (std::size_t k = 0; k < o.components_.size(); ++k) {
                Component& c = *o.components_[k];
                // A hook may have switched the object on again, in which case its components stay
                // live.
                if (c.live_ && !o.activeInHierarchy()) disableComponent(c);
                // Routines are ended, not suspended: switching the object on again does not bring
                // them back.
                routines_.stopAll(&c);
            }
        }
    }
    scratch().releaseOne();
}

void Scene::enableComponent(Component& c) {
    // Nothing comes alive in a scene that is going away: its handlers would outlive it.
    if (c.live_ || c.dying_ || c.destroyed_ || unloading_) return;
    c.live_ = true;
    // onStart() runs once in a component's life, so later enables queue nothing. Queued before
    // onEnable(), this component starts ahead of any that its hook enables.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
    c.onEnable();
}

void Scene::disableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.onDisable();
    c.releaseSubscriptions(false);
}

void Scene::runPendingStarts() {
    // The size is read anew each turn, so components enabled by an onStart() are started in this
    // same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // Cleared even if the component is now disabled, so that its next enable can queue it
        // again.
        c->startQueued_ = false;
        if (c->live_ && !c->started_) {
            c->started_ = true;
            c->onStart();
        }
    }
    startQueue_.clear();
}

void Scene::callPhysicsStepHooks() {
    // Callers added by a hook wait for a later pass; the second bound in the loop covers a list
    // that shrinks meanwhile.
    const std::size_t n = physicsCallers_.size();
    for (std::size_t i = 0; i < n && i < physicsCallers_.size(); ++i) {
        Component* c = physicsCallers_[i];
        if (c->live_ && c->started_) c->onPhysicsStep();
    }
}

void Scene::callFrameHooks() {
    const std::size_t n = frameCallers_.size();
    for (std::size_t i = 0; i < n && i < frameCallers_.size(); ++i) {
        Component* c = frameCallers_[i];
        // A component enabled after runPendingStarts() is not started yet, so its first call comes
        // next frame, after onStart().
        if (c->live_ && c->started_) c->onFrame();
    }
}

// Removes the raw pointers to the component kept here and stops its routines. It has to run before
// the component is freed.
void Scene::forget(Component& c) {
    routines_.stopAll(&c);
    eraseValue(startQueue_, &c);
    eraseValue(frameCallers_, &c);
    eraseValue(physicsCallers_, &c);
    eraseValue(componentDestroyQueue_, &c);
}

void Scene::markDestroyed(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    // A component whose object was never active got no onCreate(), so it gets no onDestroy()
    // either.
    if (c.created_) c.onDestroy();
    c.releaseSubscriptions(true);
    c.lifetime_.end();
}

void Scene::destroyComponents(SceneObject& root) {
    // Marked first so that no onDisable below can enable one of them again; hooks may
    // add components, so walk by index.
    root.visit([&](SceneObject& o) {
        for (std::size_t k = 0; k < o.components_.size(); ++k) o.components_[k]->dying_ = true;
    });
    // Disables the whole subtree before the first onDestroy() below.
    root.visit([&](SceneObject& o) {
        for (std::size_t k = 0; k < o.components_.size(); ++k) disableComponent(*o.components_[k]);
    });
    root.visit([&](SceneObject& o) {
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.destroyed_) continue;
            disableComponent(c);  // one added by a hook above
            markDestroyed(c);
        }
    });
}

void Scene::reportReferencesLeft(const std::vector<std::string>& references, const std::string& gone) const {
    for (const auto& r : references) log::error("destroyed while still referenced: " + r + " (" + gone + " goes)");
}

// The order matters: component hooks first, then the raw pointers are dropped, then services hear
// of each object while it still exists, and only then is the subtree freed.
void Scene::destroyNow(SceneObject& object) {
    if (checksReferences) reportReferencesLeft(referencesInto(*this, object), object.path());
    destroyComponents(object);
    object.visit([&](SceneObject& o) {
        for (auto& c : o.components_) forget(*c);
        // An object queued by itself inside this subtree is freed with it, so its own queue entry
        // would dangle.
        if (&o != &object && o.pendingDestroy_) eraseValue(destroyQueue_, &o);
    });
    object.visit([&](SceneObject& o) {
        services_.forEach([&](SceneService& s) { s.objectDestroyed(o); });
        runtime_->services().forEach([&](ProcessService& s) { s.objectDestroyed(o); });
        o.lifetime_.end();
    });
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    // Looked up after the hooks, which may have added siblings and shifted positions.
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != siblings.end()) siblings.erase(it);
}

void Scene::finishFrame() {
    // Hooks may queue more destruction; the loop goes on until both queues are empty, so that goes
    // in this frame too. Waiting components are taken before the next object.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        if (!componentDestroyQueue_.empty()) {
            Component* c = componentDestroyQueue_.front();
            componentDestroyQueue_.erase(componentDestroyQueue_.begin());
            if (checksReferences) reportReferencesLeft(referencesTo(*this, *c), c->object().path());
            // Keeps onDisable() from enabling the component again.
            c->dying_ = true;
            disableComponent(*c);
            markDestroyed(*c);
            forget(*c);
            auto& list = c->object_->components_;
            list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }));
            continue;
        }
        SceneObject* o = destroyQueue_.front();
        destroyQueue_.erase(destroyQueue_.begin());
        destroyNow(*o);
    }
}

void Scene::notifyPause(bool paused) {
    forEachObject([&](SceneObject& o) {
        for (std::size_t k = 0; k < o.components_.size(); ++k)
            if (o.components_[k]->live_) o.components_[k]->onAppPause(paused);
    });
}

// Ends all components but frees no object; that is left to the destructor, so hooks can still
// reach other objects. unloading_ stays set and blocks later enabling and activation.
void Scene::unload() {
    if (unloaded_ || unloading_) return;
    unloading_ = true;
    forEachObject([&](SceneObject& o) {
        for (std::size_t k = 0; k < o.components_.size(); ++k) disableComponent(*o.components_[k]);
    });
    forEachObject([&](SceneObject& o) {
        for (std::size_t k = 0; k < o.components_.size(); ++k) markDestroyed(*o.components_[k]);
    });
    unloaded_ = true;
    // Comes after the hooks so that a routine started by one of them is stopped as well.
    forEachObject([&](SceneObject& o) {
        for (auto& c : o.components_) routines_.stopAll(c.get());
    });
    startQueue_.clear();
    frameCallers_.clear();
    physicsCallers_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
}

std::size_t Scene::objectCount() const {
    std::size_t n = 0;
    forEachObject([&](SceneObject&) { ++n; });
    return n;
}

}  // namespace engine
