/*
 * Checks that a plain struct, given its JSON functions by the nlohmann macro, turns into compact
 * text and back, and that bad text yields an empty optional.
 */
#include "engine/serial/json_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct LevelOrder {
    std::vector<int> order;
    // Left out of the macro's list below, so it must not appear in the text.
    int unused = 9;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelOrder, order)

TEST(JsonRecord, PlainRecordRoundTripsCompactly) {
    const std::string text = engine::toJson(LevelOrder{{0, 1, 2}});
    EXPECT_EQ(text, R"({"order":[0,1,2]})");
    const auto back = engine::fromJson<LevelOrder>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->order, (std::vector<int>{0, 1, 2}));
    // Missing fields keep their defaults; text that is not the record gives nothing.
    EXPECT_EQ(engine::fromJson<LevelOrder>("{}")->order, std::vector<int>{});
    EXPECT_FALSE(engine::fromJson<LevelOrder>("{\"order\":").has_value());
    EXPECT_FALSE(engine::fromJson<LevelOrder>(R"({"order":"x"})").has_value());
}

}  // namespace
