#include "app/autoplay/health_tally.h"

#include <gtest/gtest.h>

namespace {

// Looks every quarter second, as the built-in player does: healthy, low, dead (and so at 0), low
// again after coming back weak, then strong.
TEST(HealthTally, CountsTheTimeAtATenthOrLessAndEachDeathOnce) {
    app::HealthTally tally;
    tally.restart(10.0);
    struct Look {
        double at;
        float health;
        bool dead;
    };
    const Look looks[] = {{10.25, 0.5f, false}, {10.5, 0.1f, false}, {11.0, 0.0f, false}, {11.25, 0.0f, true},
                          {13.25, 0.0f, true},  {13.5, 0.05f, false}, {14.0, 0.8f, false}, {15.0, 0.0f, true},
                          {15.5, 0.5f, false}};
    for (const Look& l : looks) tally.observe(l.at, l.health, l.dead);
    // Low from 10.5 to 14.0, and dead from 15.0 to 15.5.
    EXPECT_DOUBLE_EQ(tally.lowSeconds(), 4.0);
    EXPECT_EQ(tally.deaths(), 2);

    tally.restart(20.0);
    tally.observe(21.0, 0.0f, false);
    EXPECT_DOUBLE_EQ(tally.lowSeconds(), 0.0) << "a new world starts afresh";
    EXPECT_EQ(tally.deaths(), 0);
}

}  // namespace
