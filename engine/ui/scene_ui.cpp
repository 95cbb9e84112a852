/*
 * Keeps a scene's registered rectangles as a list of elements in tree order, each with the UI
 * components of its object looked up. Changes only set stale flags; elements() then does the work
 * on demand, reorder first and refreshParts after it, or refreshParts alone when just a component
 * was toggled. The returned vector is reused, so a later call may rewrite it.
 */
#include "engine/ui/scene_ui.h"

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/landscape_rect.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/world_panel.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

template <class T>
T* enabledComponent(const SceneObject& o) {
    T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// Sibling indices from the root down: sorting by them gives the scene's depth-first order.
std::vector<std::size_t> treePath(const Scene& scene, const SceneObject& o) {
    std::vector<std::size_t> path;
    for (const SceneObject* at = &o; at; at = at->parent()) {
        const auto& siblings = at->parent() ? at->parent()->children() : scene.roots();
        const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == at; });
        path.push_back(static_cast<std::size_t>(it - siblings.begin()));
    }
    // The walk climbs from the object, so indices are collected leaf first: the second child of
    // the third root gives 1, 2 and becomes {2, 1}.
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

SceneUi& SceneUi::of(Scene& scene) { return scene.services().findOrEmplace<SceneUi>(scene); }

void SceneUi::add(ScreenRect& r) {
    rects_.push_back(&r);
    orderStale_ = true;
}

void SceneUi::remove(ScreenRect& r) {
    const auto it = std::find(rects_.begin(), rects_.end(), &r);
    if (it == rects_.end()) return;
    rects_.erase(it);
    orderStale_ = true;
}

const std::vector<SceneUi::Element>& SceneUi::elements() {
    if (hierarchyVersion_ != scene_->hierarchyVersion()) orderStale_ = true;
    if (orderStale_) reorder();
    if (partsStale_) refreshParts();
    return elements_;
}

void SceneUi::reorder() {
    struct Keyed {
        std::vector<std::size_t> path;
        ScreenRect* rect;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rects_.size());
    for (ScreenRect* r : rects_) keyed.push_back({treePath(*scene_, r->object()), r});
    // A parent's path is a prefix of its child's and compares less, {2} before {2, 1}, so the loop
    // below finds ancestors already indexed. Equal paths mean one object; the stable sort keeps
    // its earliest registered rectangle first.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.path < b.path; });

    elements_.clear();
    std::unordered_map<const SceneObject*, int> index;
    for (const Keyed& k : keyed) {
        SceneObject& o = k.rect->object();
        // Only an object's first rectangle lays out.
        if (index.count(&o)) continue;
        Element e;
        e.object = &o;
        e.rect = k.rect;
        // With a rectangle on the grandparent but none on the parent, enclosing is set while
        // parent stays -1, and the element starts its own UI tree.
        for (const SceneObject* up = o.parent(); up; up = up->parent()) {
            const auto found = index.find(up);
            if (found == index.end()) continue;
            e.enclosing = found->second;
            if (up == o.parent()) e.parent = found->second;
            break;
        }
        index.emplace(&o, static_cast<int>(elements_.size()));
        elements_.push_back(e);
    }
    orderStale_ = false;
    hierarchyVersion_ = scene_->hierarchyVersion();
    // Rebuilt elements hold null component pointers until refreshParts fills them.
    partsStale_ = true;
}

void SceneUi::refreshParts() {
    for (Element& e : elements_) {
        e.image = enabledComponent<IconImage>(*e.object);
        e.label = enabledComponent<TextLabel>(*e.object);
        e.button = enabledComponent<Button>(*e.object);
        e.panel = enabledComponent<WorldPanel>(*e.object);
        e.landscape = enabledComponent<LandscapeRect>(*e.object);
    }
    partsStale_ = false;
}

}  // namespace engine
