/*
 * Registers the asset type that holds a resource's converted-item pools.
 */
#include "game/economy/convert_resource.h"

#include "engine/core/class_registry.h"

namespace game {

ACRE_REGISTER_ASSET(ConvertResource);

}  // namespace game
