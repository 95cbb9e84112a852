#pragma once

namespace game {

// Device vibration for the game's own calls.
struct My_Vibration {
    static void Vibrate_It(long strength);  // milliseconds
};

}  // namespace game
