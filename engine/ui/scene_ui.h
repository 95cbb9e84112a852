#pragma once

#include "engine/core/scene_service.h"

#include <cstdint>
#include <vector>

namespace engine {

class Button;
class IconImage;
class LandscapeRect;
class Scene;
class SceneObject;
class ScreenRect;
class TextLabel;
class WorldPanel;

// Per-scene: the screen rectangles that lay out, kept up to date by the UI components themselves
// (each tells it when enabled with its object active, and when that ends), so that the UI frame
// visits only the UI instead of searching the scene. Elements come in scene-tree order, parents
// before their children; the order is worked out again only after membership or parenting changed.
class SceneUi : public SceneService {
public:
    explicit SceneUi(Scene& scene) : scene_(&scene) {}
    // The scene's set, made at the first enabling.
    static SceneUi& of(Scene& scene);

    struct Element {
        SceneObject* object = nullptr;
        ScreenRect* rect = nullptr;
        // The object's first component of each kind, when enabled; else null.
        IconImage* image = nullptr;
        TextLabel* label = nullptr;
        Button* button = nullptr;
        WorldPanel* panel = nullptr;
        LandscapeRect* landscape = nullptr;
        // Indices into elements(): the element of the parent object (-1: this one starts a UI tree),
        // and that of the nearest ancestor with one (-1: none), whose hiding hides this one too.
        int parent = -1;
        int enclosing = -1;
    };
    const std::vector<Element>& elements();

    void add(ScreenRect& r);
    void remove(ScreenRect& r);
    // An image, label, button, world panel or landscape placement of some element was enabled or disabled.
    void partsChanged() { partsStale_ = true; }

private:
    void reorder();
    void refreshParts();

    Scene* scene_;
    std::vector<ScreenRect*> rects_;
    std::vector<Element> elements_;
    bool orderStale_ = false;
    bool partsStale_ = false;
    std::uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
