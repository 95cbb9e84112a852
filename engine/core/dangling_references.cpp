/*
 * Lists the declared fields in a scene that point into a part about to be destroyed. The two entry
 * points collect the doomed addresses and hand them to a Finder, which walks each remaining
 * component's registered fields and descends into lists and records. It has to run while the
 * targets still exist, because their paths and owners are read for the report.
 */
#include "engine/core/dangling_references.h"

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

#include <algorithm>

namespace engine {

namespace {

class Finder {
public:
    Finder(std::vector<const SceneObject*> objects, std::vector<const Component*> components)
        : objects_(std::move(objects)), components_(std::move(components)) {
        // Sorted once here because doomed() uses a binary search for every reference it meets.
        std::sort(objects_.begin(), objects_.end());
        std::sort(components_.begin(), components_.end());
    }

    std::vector<std::string> in(const Scene& scene) {
        scene.forEachObject([&](SceneObject& o) {
            if (doomed(&o) || o.pendingDestroy()) return;
            for (const auto& c : o.components()) {
                const auto* info = ComponentRegistry::shared().find(typeid(*c));
                // A class without registration has no field set to walk, so its references go
                // unreported.
                if (!info || doomed(c.get())) continue;
                for (const auto& f : info->fields->fields)
                    look(*f.type, f.address(c.get()), o.path() + ": " + info->name + "." + f.name);
            }
        });
        // Moves the results out, so a Finder serves one search.
        return std::move(found_);
    }

private:
    bool doomed(const SceneObject* o) const { return std::binary_search(objects_.begin(), objects_.end(), o); }
    bool doomed(const Component* c) const {
        // A component counts as doomed through its object too, so passing objects alone covers the
        // components they carry.
        return c && (std::binary_search(components_.begin(), components_.end(), c) || doomed(&c->object()));
    }

    // `where` grows with each level: a record field "target" in the third item of a list "slots"
    // ends in ".slots[2].target".
    void look(const FieldType& type, void* slot, const std::string& where) {
        switch (type.kind) {
        case FieldKind::ObjectRef:
            if (const SceneObject* target = *static_cast<SceneObject* const*>(slot); doomed(target))
                found_.push_back(where + " -> " + target->path());
            return;
        case FieldKind::ComponentRef:
            // The slot holds a pointer to the derived class; readComponent converts it to the
            // Component address that the sorted list holds.
            if (const Component* target = type.readComponent(slot); doomed(target))
                found_.push_back(where + " -> " + target->object().path() + " (" + std::string(target->className()) + ")");
            return;
        case FieldKind::List:
            for (std::size_t i = 0; i < type.listSize(slot); ++i)
                look(*type.element, type.listAt(slot, i), where + "[" + std::to_string(i) + "]");
            return;
        case FieldKind::Record:
            for (const auto& f : type.record()->fields) look(*f.type, f.address(slot), where + "." + f.name);
            return;
        default:
            return;
        }
    }

    std::vector<const SceneObject*> objects_;
    std::vector<const Component*> components_;
    std::vector<std::string> found_;
};

}  // namespace

std::vector<std::string> referencesInto(const Scene& scene, const SceneObject& doomed) {
    std::vector<const SceneObject*> objects;
    doomed.visit([&](const SceneObject& o) { objects.push_back(&o); });
    return Finder(std::move(objects), {}).in(scene);
}

std::vector<std::string> referencesTo(const Scene& scene, const Component& doomed) {
    // With no objects given, references to the component's own object are not reported.
    return Finder({}, {&doomed}).in(scene);
}

}  // namespace engine
