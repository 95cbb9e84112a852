/*
 * Keeps the set among the scene's services, so each scene has its own.
 */
#include "engine/render/scene_drawables.h"

#include "engine/core/scene.h"

namespace engine {

SceneDrawables& SceneDrawables::of(Scene& scene) { return scene.services().findOrEmplace<SceneDrawables>(); }

}  // namespace engine
