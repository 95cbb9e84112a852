/*
 * Keeps one process-wide record of vibration requests and plays them when it can. vibrate() notes
 * the request first, then stops if the switch is off, and otherwise tries the device, which is
 * opened on first need and kept for later calls.
 */
#include "engine/input/vibration.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

struct Record {
    std::int64_t last = 0;
    int count = 0;
    int sent = 0;
    bool played = false;
    bool enabled = true;
    SDL_Haptic* haptic = nullptr;
    bool rumbleReady = false;
};

Record& record() {
    static Record r;
    return r;
}

bool playOnDevice(std::int64_t milliseconds) {
    Record& r = record();
    if (!SDL_WasInit(SDL_INIT_HAPTIC)) {
        r.haptic = nullptr;  // closed with the subsystem, if it ever ran
        r.rumbleReady = false;
        return false;
    }
    if (r.haptic && !SDL_HapticOpened(0)) {  // SDL was restarted since it was opened
        r.haptic = nullptr;
        r.rumbleReady = false;
    }
    if (!r.haptic) {
        if (SDL_NumHaptics() <= 0) return false;
        r.haptic = SDL_HapticOpen(0);
        if (!r.haptic) return false;
        // A device without working rumble stays open with rumbleReady false, so later calls return
        // early instead of opening it again.
        r.rumbleReady = SDL_HapticRumbleSupported(r.haptic) == SDL_TRUE && SDL_HapticRumbleInit(r.haptic) == 0;
    }
    if (!r.rumbleReady) return false;
    // Clamped before narrowing, so a huge value cannot wrap around: 90000 plays as 60000.
    const auto length = static_cast<Uint32>(std::clamp<std::int64_t>(milliseconds, 0, 60000));
    return SDL_HapticRumblePlay(r.haptic, 0.75f, length) == 0;
}

}  // namespace

void Vibration::vibrate(std::int64_t milliseconds) {
    Record& r = record();
    r.last = milliseconds;
    r.count += 1;
    r.played = false;
    if (!r.enabled) return;
    r.sent += 1;
    // Zero or negative lengths count as sent but never touch the device.
    r.played = milliseconds > 0 && playOnDevice(milliseconds);
}

void Vibration::setEnabled(bool enabled) { record().enabled = enabled; }
bool Vibration::enabled() { return record().enabled; }
int Vibration::sentCount() { return record().sent; }

std::int64_t Vibration::lastMilliseconds() { return record().last; }
int Vibration::count() { return record().count; }
bool Vibration::lastPlayed() { return record().played; }

// Clears only the request figures; the player's switch and the open device stay as they are.
void Vibration::resetRecord() {
    Record& r = record();
    r.last = 0;
    r.count = 0;
    r.sent = 0;
    r.played = false;
}

}  // namespace engine
