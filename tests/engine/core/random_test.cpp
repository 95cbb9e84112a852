/*
 * Draws from engine::Random and checks that equal seeds repeat a sequence and that ranges keep
 * their bounds, empty and reversed ones included.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Random, TheSameSeedGivesTheSameNumbers) {
    engine::Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        differs |= x != c.range(0, 1000);
    }
    // One mismatch in a hundred draws is enough, since different seeds may still agree on single
    // numbers.
    EXPECT_TRUE(differs);
    a.seed(3);
    b.seed(3);
    EXPECT_FLOAT_EQ(a.range(-1.0f, 1.0f), b.range(-1.0f, 1.0f));
}

TEST(Random, IntRangesExcludeTheirMaximumAndFloatRangesStayInside) {
    engine::Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = r.range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    // The five values are -2, -1, 0, 1 and 2.
    EXPECT_EQ(seen.size(), 5u) << "every value of [-2, 3) turns up";
    EXPECT_EQ(r.range(4, 4), 4) << "an empty range gives its minimum";
    EXPECT_EQ(r.range(5, 1), 5);
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

}  // namespace
