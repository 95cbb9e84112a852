/*
 * Forwards a component's requests to the scene that its object belongs to. Enabling, routines and
 * the runtime are all reached through object_, so most calls need the component to be attached
 * first. The component keeps its own flags and its linked subscription sets, while the scene's
 * routines are keyed by the component's address.
 */
#include "engine/core/component.h"

#include "engine/core/class_registry.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/subscriptions.h"

namespace engine {

Component::~Component() = default;

std::string_view Component::className() const {
    // typeid gives the most derived class and the lookup is exact, so an unregistered subclass of
    // a registered class reads "Component".
    const auto* info = ComponentRegistry::shared().find(typeid(*this));
    return info ? std::string_view(info->name) : std::string_view("Component");
}

Scene& Component::scene() const { return object_->scene(); }

Runtime& Component::runtime() const { return object_->scene().runtime(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored; the scene hears of it only when the change takes effect now.
    if (!object_ || !object_->scene().live() || destroyed_ || !object_->activeInHierarchy()) return;
    if (enabled) object_->scene().enableComponent(*this);
    else object_->scene().disableComponent(*this);
}

void Component::releaseSubscriptions(bool destroyed) {
    for (Subscriptions* s = subscriptions_; s; s = s->next_)
        if (destroyed || s->until_ == Subscriptions::Until::Disabled) s->removeAll();
}

RoutineHandle Component::startRoutine(std::string_view name, Routine routine) {
    // Deactivation is what stops routines, so one started on an inactive object would never stop.
    if (scene().live() && !object_->activeInHierarchy()) {
        log::warning("routine \"" + std::string(name) + "\" of " + std::string(className()) + " on \"" +
                     object_->name + "\" not started: the object is inactive");
        return {};
    }
    return scene().routines().start(this, name, std::move(routine));
}

void Component::stopRoutine(std::string_view name) { scene().routines().stop(this, name); }

void Component::stopRoutine(RoutineHandle handle) { scene().routines().stop(handle); }

void Component::stopAllRoutines() { scene().routines().stopAll(this); }

// Testing created() first answers false before scene() can go through a null object_.
bool Component::routineRunning(std::string_view name) const { return created() && scene().routines().running(this, name); }

}  // namespace engine
