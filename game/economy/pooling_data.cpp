/*
 * Registers the asset type that holds a resource's flight and effect pools.
 */
#include "game/economy/pooling_data.h"

#include "engine/core/class_registry.h"

namespace game {

ACRE_REGISTER_ASSET(PoolingData);

}  // namespace game
