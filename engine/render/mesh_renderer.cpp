/*
 * Keeps enabled renderers in their scene's list, which Renderer::collect walks to find what draws.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/scene_list.h"

namespace engine {

void MeshRenderer::onEnable() { SceneList<MeshRenderer>::of(scene()).add(*this); }

void MeshRenderer::onDisable() { SceneList<MeshRenderer>::of(scene()).remove(*this); }

}  // namespace engine
