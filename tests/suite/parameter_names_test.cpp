// The test list is read by people and by ctest: a table case shows its name, not its bytes.
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TestSuite, EveryTableCaseShowsAReadableParameter) {
    const auto& unit = *::testing::UnitTest::GetInstance();
    int tables = 0;
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const auto& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const char* param = suite.GetTestInfo(t)->value_param();
            if (!param) continue;
            ++tables;
            // Raw bytes, or a pointer's address beside its text.
            const std::string shown(param);
            EXPECT_TRUE(shown.find("-byte object") == std::string::npos && shown.find(" pointing to ") == std::string::npos)
                << suite.name() << "." << suite.GetTestInfo(t)->name() << " prints " << shown;
        }
    }
    EXPECT_GT(tables, 0);
}

}  // namespace
