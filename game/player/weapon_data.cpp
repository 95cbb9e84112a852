/*
 * Registers WeaponData with the engine's class registry as an asset type.
 */
#include "game/player/weapon_data.h"

#include "engine/core/class_registry.h"

namespace game {

ACRE_REGISTER_ASSET(WeaponData);

}  // namespace game
