/*
 * Registers the ScaleData asset type with the engine's class registry.
 */
#include "game/economy/scale_data.h"

#include "engine/core/class_registry.h"

namespace game {

ACRE_REGISTER_ASSET(ScaleData);

}  // namespace game
