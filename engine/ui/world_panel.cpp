/*
 * Tells the scene's UI when a panel is switched on or off, and works out the world point that the
 * panel follows.
 */
#include "engine/ui/world_panel.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/scene_ui.h"

namespace engine {

void WorldPanel::onEnable() { SceneUi::of(scene()).partsChanged(); }

void WorldPanel::onDisable() { SceneUi::of(scene()).partsChanged(); }

glm::vec3 WorldPanel::worldPoint() const {
    const SceneObject& anchor = target ? *target : object();
    return anchor.position() + worldOffset;
}

}  // namespace engine
