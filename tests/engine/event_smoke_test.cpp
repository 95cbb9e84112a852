/*
 * Adds a member handler to an event, raises it before and after removal, and expects one call.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

namespace {
struct Counter {
    int calls = 0;
    void hit() { ++calls; }
};
}  // namespace

TEST(EventSmoke, AddRaiseRemove) {
    engine::Event<void()> e;
    Counter c;
    e.add<&Counter::hit>(&c);
    e.raise();
    e.remove<&Counter::hit>(&c);
    e.raise();
    EXPECT_EQ(c.calls, 1);
}
