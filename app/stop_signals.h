#pragma once

namespace app {

// While it lives, SIGINT and SIGTERM ask the run to stop at the end of its frame (so the store
// is saved and closed) instead of ending the process where it stands.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();  // puts the earlier handlers back
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, 0 while none has.
    static int received();
};

}  // namespace app
