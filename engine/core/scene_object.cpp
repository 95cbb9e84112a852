/*
 * Implements the nodes of a scene's object tree, working out active state and world transforms on
 * demand by walking the parent links. A node stores only local position, rotation and scale, so
 * world-space reads climb to the root and world-space writes convert back into the parent's space.
 * The scene is told when a change flips an object's effective active state and when a component is
 * attached.
 */
#include "engine/core/scene_object.h"

#include "engine/core/component.h"
#include "engine/core/rotation_math.h"
#include "engine/core/scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Compared before and after, because under an inactive parent the own flag can flip without
    // any change in effect, and the scene must then hear nothing.
    const bool before = activeInHierarchy();
    activeSelf_ = active;
    const bool after = activeInHierarchy();
    if (before != after) scene_->activationChanged(*this, after);
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldTransform) {
    // Moving under itself or one of its own descendants would detach the subtree into an ownership
    // cycle, so such calls do nothing.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    // World values must be read before parent_ changes, as the getters go through it.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = activeInHierarchy();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    // Ownership is taken out first; erasing a filled pointer would delete this object and its
    // subtree.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    ++scene_->hierarchyVersion_;
    (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));

    if (keepWorldTransform) {
        setPosition(worldPos);
        setRotation(worldRot);
        const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        // Divides by the size of the parent's scale and puts its sign back: world 6 under parent
        // -2 gives 6 / 2 * -1 = -3. A parent axis of 0 gives 0, not infinity.
        localScale = worldScale / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps);
    }
    const bool isActive = activeInHierarchy();
    if (wasActive != isActive) scene_->activationChanged(*this, isActive);
}

std::string SceneObject::path() const {
    std::string p;
    writePath(p);
    return p;
}

void SceneObject::writePath(std::string& out) const {
    if (parent_) {
        parent_->writePath(out);
        out += '/';
    } else {
        out.clear();
    }
    out += name;
}

glm::mat4 SceneObject::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 SceneObject::worldMatrix() const {
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 SceneObject::position() const {
    // The parent's matrix is enough, since an object's own rotation and scale do not move its
    // origin.
    return parent_ ? glm::vec3(parent_->worldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void SceneObject::setPosition(const glm::vec3& world) {
    localPosition = parent_ ? glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat SceneObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void SceneObject::setRotation(const glm::quat& world) {
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

// A plain per-axis product that ignores rotations, so it is only approximate below a rotated child
// of an unevenly scaled parent.
glm::vec3 SceneObject::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

void SceneObject::lookAt(const glm::vec3& point) {
    const glm::vec3 to = point - position();
    if (glm::length(to) > 1e-5f) setRotation(lookRotation(to));
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    // The reference is taken before the pointer is moved away, and object_ is set before the scene
    // gets the component.
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    scene_->componentAttached(c);
}

int SceneObject::sendMessage(std::string_view message, int value) {
    int taken = 0;
    // Indexed with the size read again each turn, so a handler may add components here; they get
    // the message too.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->onMessage(message, value)) ++taken;
    return taken;
}

}  // namespace engine
