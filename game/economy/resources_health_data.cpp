/*
 * Registers the ResourcesHealthData asset type with the engine's class registry.
 */
#include "game/economy/resources_health_data.h"

#include "engine/core/class_registry.h"

namespace game {

ACRE_REGISTER_ASSET(ResourcesHealthData);

}  // namespace game
