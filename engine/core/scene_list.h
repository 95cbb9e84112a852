#pragma once

#include "engine/core/scene.h"
#include "engine/core/scene_service.h"

#include <algorithm>
#include <vector>

namespace engine {

// Per scene, the components of one kind that take part in the frame (the mesh renderers, the
// cameras, the joysticks), kept up to date by the components themselves: each adds itself when
// enabled with its object active and leaves when that ends. A frame visits only them instead of
// searching the scene. In the order they were enabled.
template <class T>
class SceneList : public SceneService {
public:
    // The scene's list, made at the first enabling.
    static SceneList& of(Scene& scene) { return scene.services().findOrEmplace<SceneList>(); }
    // Null before anything of the kind was enabled in the scene.
    static const SceneList* find(Scene& scene) { return scene.services().find<SceneList>(); }

    const std::vector<T*>& items() const { return items_; }
    void add(T& item) { items_.push_back(&item); }
    // Keeps the order: drawing order decides how see-through meshes blend.
    void remove(T& item) {
        const auto it = std::find(items_.rbegin(), items_.rend(), &item);
        if (it != items_.rend()) items_.erase(std::next(it).base());
    }

private:
    std::vector<T*> items_;
};

}  // namespace engine
