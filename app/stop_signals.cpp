/*
 * Turns SIGINT and SIGTERM into a flag the run can poll. The flag and the saved handlers are
 * shared by the whole process, so only one StopSignals should live at a time.
 */
#include "app/stop_signals.h"

#include <csignal>

#include <signal.h>

namespace app {

namespace {

volatile std::sig_atomic_t stopSignal = 0;
struct sigaction previousInt {}, previousTerm {};

void onStopSignal(int signal) { stopSignal = signal; }

}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal arriving during set-up is kept.
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

int StopSignals::received() { return stopSignal; }

}  // namespace app
