/*
 * Lists a MeshRenderer in its scene's SceneDrawables, where the frame finds what to draw, while it
 * is enabled.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/class_registry.h"
#include "engine/render/scene_drawables.h"

namespace engine {

ACRE_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::onEnable() { SceneDrawables::of(scene()).add(*this); }

void MeshRenderer::onDisable() { SceneDrawables::of(scene()).remove(*this); }

}  // namespace engine
