/*
 * Calls partsChanged on the scene's SceneUi whenever the image is enabled or disabled.
 */
#include "engine/ui/icon_image.h"

#include "engine/core/scene.h"
#include "engine/ui/scene_ui.h"

namespace engine {

void IconImage::onEnable() { SceneUi::of(scene()).partsChanged(); }

void IconImage::onDisable() { SceneUi::of(scene()).partsChanged(); }

}  // namespace engine
