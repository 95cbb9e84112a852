#pragma once

#include <cstdint>

namespace engine {

// Device vibration. Plays on the first haptic device SDL offers (when its haptic part is
// running); every request is also recorded, so headless runs and tests can see them.
class Vibration {
public:
    static void vibrate(std::int64_t milliseconds);

    static std::int64_t lastMilliseconds();
    static int count();
    // Whether the last request reached a device.
    static bool lastPlayed();
    static void resetRecord();
};

}  // namespace engine
