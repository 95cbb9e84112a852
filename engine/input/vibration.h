#pragma once

#include <cstdint>

namespace engine {

// Device vibration. Plays on the platform's vibrator (see vibration_device.h); every request is
// also recorded, so headless runs and tests can see them.
class Vibration {
public:
    static void vibrate(std::int64_t milliseconds);
    // The player's switch: while off, requests are recorded but reach no device.
    static void setEnabled(bool enabled);
    static bool enabled();
    // Requests made while enabled, the ones passed on to the device.
    static int sentCount();

    static std::int64_t lastMilliseconds();
    static int count();
    // Whether the last request reached a device.
    static bool lastPlayed();
    static void resetRecord();
};

}  // namespace engine
