#include "engine/ui/landscape_rect.h"

#include "engine/core/class_registry.h"
#include "engine/core/scene.h"
#include "engine/ui/scene_ui.h"

namespace engine {

ACRE_REGISTER_COMPONENT(LandscapeRect);

void LandscapeRect::onEnable() { SceneUi::of(scene()).partsChanged(); }

void LandscapeRect::onDisable() { SceneUi::of(scene()).partsChanged(); }

}  // namespace engine
