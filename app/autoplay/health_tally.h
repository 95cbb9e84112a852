#pragma once

namespace app {

// How a world went for the character's health: the time spent at or below a tenth of full
// health and the number of deaths, from the moments the built-in player looks at it.
class HealthTally {
public:
    void restart(double now);
    void observe(double now, float health, bool dead);

    double lowSeconds() const { return lowSeconds_; }
    int deaths() const { return deaths_; }

private:
    double last_ = 0.0;
    bool wasLow_ = false;
    bool wasDead_ = false;
    double lowSeconds_ = 0.0;
    int deaths_ = 0;
};

}  // namespace app
