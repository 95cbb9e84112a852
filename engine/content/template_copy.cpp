/*
 * Clones an object subtree in two passes. copyTree() creates the objects and components and
 * records which copy belongs to which original; copyFields() then copies the declared field values
 * and turns references within the subtree towards the copies. The second pass must wait for the
 * whole tree, because a field may refer to an object that is created later. The copyTemplate()
 * overloads choose the scene and leave the work to copyTemplateInto(), which switches the copy on
 * last.
 */
#include "engine/content/template_copy.h"

#include "engine/core/class_registry.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

#include <string>
#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {

class Copier {
public:
    explicit Copier(Scene& scene) : scene_(scene) {}

    SceneObject& copyTree(const SceneObject& from, SceneObject* parent, bool root) {
        // Counted before anything is added: a copy placed inside its own template is not copied again.
        const std::size_t n = from.childCount();
        SceneObject& to = scene_.createObject(from.name, parent);
        // The root stays off until every field is set, so nothing of the copy wakes early.
        if (root || !from.activeSelf()) to.setActive(false);
        to.tag = from.tag;
        to.layer = from.layer;
        to.localPosition = from.localPosition;
        to.localRotation = from.localRotation;
        to.localScale = from.localScale;
        objects_.push_back({&from, &to});
        for (const auto& c : from.components()) {
            const auto* info = ComponentRegistry::shared().find(typeid(*c));
            // A component left out here gets no entry in components_, so references to it from
            // elsewhere in the copy keep pointing at the original.
            if (!info) {
                log::error("copy of \"" + from.path() + "\": a component of an unregistered class is left out");
                continue;
            }
            std::unique_ptr<Component> made = info->create();
            // Set before attach(), so the component joins its object already disabled.
            if (!c->enabled()) made->setEnabled(false);
            Component& ref = *made;
            to.attach(std::move(made));
            components_.push_back({c.get(), &ref});
            pairs_.push_back({c.get(), &ref, info->fields});
        }
        for (std::size_t i = 0; i < n; ++i) copyTree(*from.child(i), &to, false);
        return to;
    }

    void copyFields() {
        // Sorted by the original's address for the binary search in lookup(). No entry may be
        // added after this point.
        std::sort(objects_.begin(), objects_.end());
        std::sort(components_.begin(), components_.end());
        for (const auto& p : pairs_)
            for (const auto& f : p.fields->fields)
                copyValue(*f.type, f.address(const_cast<Component*>(p.from)), f.address(p.to));
    }

private:
    // `to` was created from the registry entry for the class of `from`, so one field set fits
    // both.
    struct Pair {
        const Component* from;
        Component* to;
        const FieldSet* fields;
    };

    void copyValue(const FieldType& type, void* from, void* to) {
        switch (type.kind) {
            case FieldKind::Int: *static_cast<int*>(to) = *static_cast<const int*>(from); return;
            case FieldKind::Float: *static_cast<float*>(to) = *static_cast<const float*>(from); return;
            case FieldKind::Bool: *static_cast<bool*>(to) = *static_cast<const bool*>(from); return;
            case FieldKind::String:
                *static_cast<std::string*>(to) = *static_cast<const std::string*>(from);
                return;
            case FieldKind::Vec2: *static_cast<glm::vec2*>(to) = *static_cast<const glm::vec2*>(from); return;
            case FieldKind::Vec3: *static_cast<glm::vec3*>(to) = *static_cast<const glm::vec3*>(from); return;
            case FieldKind::Vec4: *static_cast<glm::vec4*>(to) = *static_cast<const glm::vec4*>(from); return;
            case FieldKind::Quat: *static_cast<glm::quat*>(to) = *static_cast<const glm::quat*>(from); return;
            // If a door refers to a handle inside the template, the copied door gets the copied
            // handle; a target outside the template is kept as it is.
            case FieldKind::ObjectRef: {
                SceneObject* target = *static_cast<SceneObject* const*>(from);
                if (auto* copied = lookup(objects_, target)) target = copied;
                *static_cast<SceneObject**>(to) = target;
                return;
            }
            // Redirected like an object reference, but read and written through the field type's
            // own functions.
            case FieldKind::ComponentRef: {
                Component* target = type.readComponent(from);
                if (auto* copied = lookup(components_, target)) target = copied;
                type.assignComponent(to, target);
                return;
            }
            case FieldKind::AssetRef: type.assignAsset(to, type.readAsset(from)); return;
            // Resized first so that every index has a slot. Elements go through copyValue() again,
            // so references in lists and records are redirected too.
            case FieldKind::List: {
                const std::size_t n = type.listSize(from);
                type.listResize(to, n);
                for (std::size_t i = 0; i < n; ++i) copyValue(*type.element, type.listAt(from, i), type.listAt(to, i));
                return;
            }
            case FieldKind::Record:
                for (const auto& f : type.record()->fields) copyValue(*f.type, f.address(from), f.address(to));
                return;
        }
    }

    // Original -> copy, sorted by original once the tree is built.
    template <class T>
    static T* lookup(const std::vector<std::pair<const T*, T*>>& table, const T* original) {
        if (!original) return nullptr;
        auto it = std::lower_bound(table.begin(), table.end(), original,
                                   [](const auto& entry, const T* key) { return entry.first < key; });
        // lower_bound() may stop at a neighbour, hence the equality test. Null means the target is
        // not part of the subtree, and the caller then keeps the original pointer.
        return it != table.end() && it->first == original ? it->second : nullptr;
    }

    Scene& scene_;
    std::vector<std::pair<const SceneObject*, SceneObject*>> objects_;
    std::vector<std::pair<const Component*, Component*>> components_;
    std::vector<Pair> pairs_;
};

// The parent's scene comes first, since the copy has to live where its parent does. Without a
// parent the running scene is used, even if the template belongs to another, and the template's
// own scene only if none is running.
Scene& sceneFor(const SceneObject& original, SceneObject* parent) {
    if (parent) return parent->scene();
    if (Scene* running = original.scene().runtime().scene()) return *running;
    return original.scene();
}

}  // namespace

SceneObject& copyTemplateInto(Scene& scene, const SceneObject& original, SceneObject* parent, const glm::vec3* position,
                              const glm::quat* rotation) {
    Copier copier(scene);
    SceneObject& copy = copier.copyTree(original, parent, true);
    // Null leaves the local values taken over by copyTree(). Placing happens while the copy is
    // inactive, so it is at its final place when switched on.
    if (position) copy.setPosition(*position);
    if (rotation) copy.setRotation(*rotation);
    copier.copyFields();
    // Must stay last, after all fields are set. A template that is itself inactive gives an
    // inactive copy, which the caller has to activate.
    copy.setActive(original.activeSelf());
    return copy;
}

SceneObject& copyTemplate(const SceneObject& original, SceneObject* parent) {
    return copyTemplateInto(sceneFor(original, parent), original, parent, nullptr, nullptr);
}

SceneObject& copyTemplate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                          SceneObject* parent) {
    return copyTemplateInto(sceneFor(original, parent), original, parent, &position, &rotation);
}

}  // namespace engine
