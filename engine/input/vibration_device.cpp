#include "engine/input/vibration_device.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

// The first haptic device SDL offers, while its haptic part runs.
struct Device {
    SDL_Haptic* haptic = nullptr;
    bool rumbleReady = false;
};

}  // namespace

bool playVibration(std::int64_t milliseconds) {
    static Device d;
    if (!SDL_WasInit(SDL_INIT_HAPTIC)) {
        d.haptic = nullptr;  // closed with the subsystem, if it ever ran
        d.rumbleReady = false;
        return false;
    }
    if (d.haptic && !SDL_HapticOpened(0)) {  // SDL was restarted since it was opened
        d.haptic = nullptr;
        d.rumbleReady = false;
    }
    if (!d.haptic) {
        if (SDL_NumHaptics() <= 0) return false;
        d.haptic = SDL_HapticOpen(0);
        if (!d.haptic) return false;
        d.rumbleReady = SDL_HapticRumbleSupported(d.haptic) == SDL_TRUE && SDL_HapticRumbleInit(d.haptic) == 0;
    }
    if (!d.rumbleReady) return false;
    const auto length = static_cast<Uint32>(std::clamp<std::int64_t>(milliseconds, 0, 60000));
    return SDL_HapticRumblePlay(d.haptic, 0.75f, length) == 0;
}

}  // namespace engine
