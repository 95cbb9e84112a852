/*
 * Registers ResourceData with the engine's class registry as an asset type.
 */
#include "game/economy/resource_data.h"

#include "engine/core/class_registry.h"

namespace game {

ACRE_REGISTER_ASSET(ResourceData);

}  // namespace game
