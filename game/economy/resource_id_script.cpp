/*
 * Registers ResourceIDScript with the engine's class registry as a component.
 */
#include "game/economy/resource_id_script.h"

#include "engine/core/class_registry.h"

namespace game {

ACRE_REGISTER_COMPONENT(ResourceIDScript);

}  // namespace game
