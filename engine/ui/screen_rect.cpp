/*
 * Registers the rectangle with its scene's SceneUi on enabling and takes it out again on
 * disabling.
 */
#include "engine/ui/screen_rect.h"

#include "engine/core/class_registry.h"
#include "engine/core/scene.h"
#include "engine/ui/scene_ui.h"

namespace engine {

ACRE_REGISTER_COMPONENT(ScreenRect);

void ScreenRect::onEnable() { SceneUi::of(scene()).add(*this); }

void ScreenRect::onDisable() { SceneUi::of(scene()).remove(*this); }

}  // namespace engine
