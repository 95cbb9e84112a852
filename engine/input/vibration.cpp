/*
 * Keeps one process-wide record of vibration requests, shared by all the static methods, and plays
 * them while the switch is on. vibrate() updates the record before it checks the switch.
 */
#include "engine/input/vibration.h"

#include "engine/input/vibration_device.h"

namespace engine {

namespace {

struct Record {
    std::int64_t last = 0;
    int count = 0;
    int sent = 0;
    bool played = false;
    bool enabled = true;
};

Record& record() {
    static Record r;
    return r;
}

}  // namespace

void Vibration::vibrate(std::int64_t milliseconds) {
    Record& r = record();
    r.last = milliseconds;
    r.count += 1;
    r.played = false;
    if (!r.enabled) return;
    r.sent += 1;
    // A length of zero or less counts as sent but is not played.
    r.played = milliseconds > 0 && playVibration(milliseconds);
}

void Vibration::setEnabled(bool enabled) { record().enabled = enabled; }
bool Vibration::enabled() { return record().enabled; }
int Vibration::sentCount() { return record().sent; }

std::int64_t Vibration::lastMilliseconds() { return record().last; }
int Vibration::count() { return record().count; }
bool Vibration::lastPlayed() { return record().played; }

// Leaves the enabled switch alone, since it is a setting rather than part of the history.
void Vibration::resetRecord() {
    Record& r = record();
    r.last = 0;
    r.count = 0;
    r.sent = 0;
    r.played = false;
}

}  // namespace engine
