#include "engine/render/mesh_renderer.h"

#include "engine/render/scene_drawables.h"

namespace engine {

void MeshRenderer::onEnable() { SceneDrawables::of(scene()).add(*this); }

void MeshRenderer::onDisable() { SceneDrawables::of(scene()).remove(*this); }

}  // namespace engine
