/*
 * Registers the ResourcesWeaponRequiredScript marker with the engine's class registry.
 */
#include "game/economy/resources_weapon_required_script.h"

#include "engine/core/class_registry.h"

namespace game {

ACRE_REGISTER_COMPONENT(ResourcesWeaponRequiredScript);

}  // namespace game
