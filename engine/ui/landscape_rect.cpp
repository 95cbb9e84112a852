/*
 * Calls partsChanged on the scene's SceneUi whenever the component is enabled or disabled.
 */
#include "engine/ui/landscape_rect.h"

#include "engine/core/scene.h"
#include "engine/ui/scene_ui.h"

namespace engine {

void LandscapeRect::onEnable() { SceneUi::of(scene()).partsChanged(); }

void LandscapeRect::onDisable() { SceneUi::of(scene()).partsChanged(); }

}  // namespace engine
