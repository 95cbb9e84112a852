#pragma once

#include "engine/core/scene_service.h"

#include <algorithm>
#include <vector>

namespace engine {

class Camera;
class Joystick;
class MeshRenderer;
class Scene;

// Per-scene: what draws, kept up to date by the drawables themselves (each adds itself when
// enabled with its object active, and leaves when that ends), so that a frame visits only what
// draws instead of searching the scene. Lists are in the order the drawables were enabled.
class SceneDrawables : public SceneService {
public:
    // The scene's set, made at the first enabling.
    static SceneDrawables& of(Scene& scene);

    const std::vector<MeshRenderer*>& meshes() const { return meshes_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Joystick*>& joysticks() const { return joysticks_; }

    void add(MeshRenderer& m) { meshes_.push_back(&m); }
    void remove(MeshRenderer& m) { erase(meshes_, &m); }
    void add(Camera& c) { cameras_.push_back(&c); }
    void remove(Camera& c) { erase(cameras_, &c); }
    void add(Joystick& j) { joysticks_.push_back(&j); }
    void remove(Joystick& j) { erase(joysticks_, &j); }

private:
    // Keeps the order: drawing order decides how see-through meshes blend.
    template <class T>
    static void erase(std::vector<T*>& list, T* item) {
        const auto it = std::find(list.rbegin(), list.rend(), item);
        if (it != list.rend()) list.erase(std::next(it).base());
    }

    std::vector<MeshRenderer*> meshes_;
    std::vector<Camera*> cameras_;
    std::vector<Joystick*> joysticks_;
};

}  // namespace engine
