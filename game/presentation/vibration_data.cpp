/*
 * Registers VibrationData with the engine's class registry as an asset type.
 */
#include "game/presentation/vibration_data.h"

#include "engine/core/class_registry.h"

namespace game {

ACRE_REGISTER_ASSET(VibrationData);

}  // namespace game
