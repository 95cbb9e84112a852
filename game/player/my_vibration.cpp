/*
 * Passes a vibration's length on to the engine's vibration call.
 */
#include "game/player/my_vibration.h"

#include "engine/input/vibration.h"

namespace game {

void My_Vibration::Vibrate_It(long strength) { engine::Vibration::vibrate(strength); }

}  // namespace game
