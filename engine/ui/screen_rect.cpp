/*
 * Registers an enabled rectangle with its scene's SceneUi and withdraws it when disabled.
 */
#include "engine/ui/screen_rect.h"

#include "engine/core/scene.h"
#include "engine/ui/scene_ui.h"

namespace engine {

void ScreenRect::onEnable() { SceneUi::of(scene()).add(*this); }

void ScreenRect::onDisable() { SceneUi::of(scene()).remove(*this); }

}  // namespace engine
