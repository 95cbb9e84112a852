#include "game/save/level_randomization.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each stored text the order reader must refuse, and why: anything it let through would pick
// the wrong template or index past the list.
struct BadOrder {
    const char* text;
    const char* problem;
};

TEST(LevelRandomizationReader, RefusesEveryOrderThatIsNotOneOfTheLevels) {
    const BadOrder cases[] = {
        {"", "not JSON"},
        {"{\"order\":[0,1,2]", "not JSON"},
        {"[0,1,2]", "not a JSON object"},
        {"{}", "no \"order\" array"},
        {"{\"order\":\"0,1,2\"}", "no \"order\" array"},
        {"{\"order\":[0,1.5,2]}", "entry 1 is not a 32-bit integer: 1.5"},
        {"{\"order\":[0,true,2]}", "entry 1 is not a 32-bit integer: true"},
        {"{\"order\":[0,1,4294967296]}", "entry 2 is not a 32-bit integer: 4294967296"},
        {"{\"order\":[0,1,-2147483649]}", "entry 2 is not a 32-bit integer: -2147483649"},
        // Quoted safely: a string cut and escaped, a nested entry by its kind alone.
        {"{\"order\":[\"two\\nlines\"]}", "entry 0 is not a 32-bit integer: \"two\\x0alines\""},
        {"{\"order\":[0,[1]]}", "entry 1 is not a 32-bit integer: an array"},
        {"{\"order\":[{\"a\":1}]}", "entry 0 is not a 32-bit integer: an object"},
        {"{\"order\":[[[0]]]}", "nested deeper than 3 levels"},
        {"{\"order\":[0,1,3]}", "entry 2 names level 3 of 3"},
        {"{\"order\":[0,-1,2]}", "entry 1 names level -1 of 3"},
        {"{\"order\":[2,0,2]}", "level 2 comes twice"},
        {"{\"order\":[0,1]}", "2 entries for 3 levels"},
        {"{\"order\":[0,1,2,3]}", "4 entries for 3 levels"},
    };
    for (const auto& c : cases) {
        std::string problem;
        const auto read = game::LevelRandomization::fromJson(c.text, problem);
        if (read) read->isOrderOf(3, problem);
        EXPECT_EQ(problem, c.problem) << c.text;
    }
    std::string problem;
    const auto good = game::LevelRandomization::fromJson(R"({"order":[2,0,1],"note":"kept"})", problem);
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->isOrderOf(3, problem)) << problem;
    EXPECT_EQ(good->toJson(), R"({"order":[2,0,1]})");
}

}  // namespace
