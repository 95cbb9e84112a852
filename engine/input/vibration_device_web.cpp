#include "engine/input/vibration_device.h"

#include <emscripten.h>

#include <algorithm>

namespace engine {

// The browser's vibrator, where it has one (not every browser does, and none before the first touch).
EM_JS(int, vibrateInPage, (int milliseconds), {
    return typeof navigator.vibrate === "function" && navigator.vibrate(milliseconds) ? 1 : 0;
});

bool playVibration(std::int64_t milliseconds) {
    return vibrateInPage(static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, 60000))) != 0;
}

}  // namespace engine
