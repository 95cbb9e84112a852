#pragma once

#include "engine/core/lifetime.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scene;

// A node of a scene: name, tag, layer, own active flag, hierarchy and transform.
// Its parent owns it; its components belong to it.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    Scene& scene() const { return *scene_; }

    // Active in the scene: own flag and every parent's.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // Moves this object under `parent` (null: a root), keeping its world transform when asked.
    void setParent(SceneObject* parent, bool keepWorldTransform = true);
    bool isDescendantOf(const SceneObject& ancestor) const;
    // Names from the root down, joined by '/'.
    std::string path() const;
    // The same path written into `out`, whose buffer is reused.
    void writePath(std::string& out) const;

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    // Turns the object so its forward points at `point`, world up as its up; a point at the
    // object's own position leaves it as it is.
    void lookAt(const glm::vec3& point);
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    template <class T, class... A>
    T& addComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    void attach(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Delivers a message by name, with one int, to every component that receives it.
    // Returns how many components took it.
    int sendMessage(std::string_view message, int value = 0);

    // Depth-first, this object first.
    template <class F>
    void visit(F&& f) {
        f(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->visit(f);
    }
    template <class F>
    void visit(F&& f) const {
        f(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) std::as_const(*children_[i]).visit(f);
    }

    // Scene bookkeeping.
    bool pendingDestroy() const { return pendingDestroy_; }
    // Ends when the scene destroys it, for Watches kept on it.
    const Lifetime& lifetime() const { return lifetime_; }

private:
    friend class Scene;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Lifetime lifetime_;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
};

template <class T>
T* SceneObject::getComponentInChildren() const {
    if (T* t = getComponent<T>()) return t;
    for (const auto& c : children_)
        if (T* t = c->getComponentInChildren<T>()) return t;
    return nullptr;
}

}  // namespace engine
