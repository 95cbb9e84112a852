/*
 * Registers LevelInfo, a component with no members of its own.
 */
#include "game/save/level_info.h"

#include "engine/core/class_registry.h"

namespace game {

ACRE_REGISTER_COMPONENT(LevelInfo);

}  // namespace game
