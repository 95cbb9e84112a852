#include "app/autoplay/health_tally.h"

namespace app {

namespace {
constexpr float kLow = 0.1f;
}

void HealthTally::restart(double now) {
    *this = HealthTally{};
    last_ = now;
}

void HealthTally::observe(double now, float health, bool dead) {
    // The time since the last look counts as it was then.
    if (wasLow_) lowSeconds_ += now - last_;
    if (dead && !wasDead_) ++deaths_;
    wasLow_ = dead || health <= kLow + 1e-6f;
    wasDead_ = dead;
    last_ = now;
}

}  // namespace app
