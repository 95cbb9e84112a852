#include "engine/ui/world_panel.h"

#include "engine/core/class_registry.h"
#include "engine/core/scene_object.h"

namespace engine {

ACRE_REGISTER_COMPONENT(WorldPanel);

glm::vec3 WorldPanel::worldPoint() const {
    const SceneObject& anchor = target ? *target : object();
    return anchor.position() + worldOffset;
}

}  // namespace engine
