/*
 * The first test checks how a count is shortened for display; the others check how counts are
 * stored, changed and compared. The storing functions take the store, a world number and a save
 * name, and join the last two into the key. Results are read back through a second store opened on
 * the same file, so a change that was made only in memory does not pass.
 */
#include "engine/store/key_value_store.h"
#include "game/economy/resources_calculation_script.h"
#include "helpers/temp_folder.h"

#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <string>

namespace {

using game::ResourcesCalculationScript;

// A locale whose decimal separator is a comma, without relying on installed system locales.
struct CommaPoint : std::numpunct<char> {
    // Only the decimal point is replaced; the default facet groups no digits, so no thousands
    // separators appear in the expected texts.
    char do_decimal_point() const override { return ','; }
};

// Restores the global locale however the test ends.
struct GlobalLocale {
    std::locale previous;
    // std::locale::global installs the new locale and returns the one it replaces, so one call
    // both switches and remembers.
    explicit GlobalLocale(const std::locale& l) : previous(std::locale::global(l)) {}
    ~GlobalLocale() { std::locale::global(previous); }
};

TEST(CurrencyConvert, ShortFormsInTheCurrentLocale) {
    // As a float this rounds up to 2147483648, which still shortens to 2.1B.
    const int maxCount = std::numeric_limits<int>::max();
    struct Case {
        float score;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {899.0f, "899"},
        {900.0f, "0.9k"},  // the step comes at 900, not at 1000
        {999.0f, "0.9k"},
        {1000.0f, "1k"},
        {1099.0f, "1k"},  // cut off, not rounded
        {1100.0f, "1.1k"},
        {1234.0f, "1.2k"},
        {12345.0f, "12.3k"},
        {899999.0f, "899.9k"},
        {900000.0f, "0.9M"},
        {1234567.0f, "1.2M"},
        {static_cast<float>(maxCount), "2.1B"},
        {-5.0f, "-5"},
        {1e12f, "1T"},  // beyond any count: the longer suffix table
        {1e15f, "1aa"},
        {std::numeric_limits<float>::infinity(), "infbz"},  // stops at the last suffix
    };
    for (const auto& c : cases) EXPECT_EQ(ResourcesCalculationScript::currencyConvert(c.score), c.text) << c.score;

    // The locale takes ownership of the facet, so the new needs no delete. It is installed after
    // the first pass, which expects points.
    GlobalLocale comma(std::locale(std::locale::classic(), new CommaPoint));
    for (const auto& c : cases) {
        std::string expected = c.text;
        for (char& ch : expected)
            if (ch == '.') ch = ',';
        EXPECT_EQ(ResourcesCalculationScript::currencyConvert(c.score), expected) << c.score << " with a comma locale";
    }
}

struct StoredCounts : ::testing::Test {
    // Declared before the store, so the folder exists when the file is opened and is removed only
    // after the store has closed.
    acre_test::TempFolder folder;
    engine::KeyValueStore store{folder / "save.sqlite"};

    // What a fresh process would read from the file.
    int onDisk(const std::string& key) {
        engine::KeyValueStore reopened(folder / "save.sqlite");
        // The fallback of -999 keeps a missing key apart from a stored zero.
        return reopened.getInt(key, -999);
    }
};

TEST_F(StoredCounts, KeyIsTheWorldNumberFollowedByTheSaveName) {
    EXPECT_EQ(ResourcesCalculationScript::CountKey(3, "Wood"), "3Wood");
    EXPECT_EQ(ResourcesCalculationScript::CountKey(12, "Stone"), "12Stone");

    // The last argument is passed through and returned; it plays no part in the key or the count.
    EXPECT_EQ(ResourcesCalculationScript::AddCurrencyData(store, 1, "Wood", 5, 7), 7) << "returns the ID";
    ResourcesCalculationScript::AddCurrencyData(store, 1, "Wood", 2, 7);
    EXPECT_EQ(onDisk("1Wood"), 7) << "every add is saved at once";
    EXPECT_FALSE(store.hasKey("2Wood")) << "another world's count is untouched";
    EXPECT_EQ(store.getInt("1Stone", -1), -1);
}

TEST_F(StoredCounts, SubtractNeverGoesBelowZero) {
    struct Case {
        const char* label;
        bool stored;
        int before;
        int amount;
        int after;
    };
    // A missing key counts as zero, and the subtraction then writes that zero: the file is
    // expected to hold 0, not the -999 of an absent key. A negative stored count is also lifted to
    // 0.
    const Case cases[] = {
        {"covered", true, 5, 3, 2},
        {"to exactly zero", true, 5, 5, 0},
        {"from zero", true, 0, 3, 0},
        {"from a negative count", true, -4, 3, 0},
        {"missing key", false, 0, 3, 0},
        {"more than stored", true, 3, 5, 0},
    };
    for (const auto& c : cases) {
        // Clears the previous row's count, without which the missing-key row would find one.
        store.deleteAll();
        if (c.stored) store.setInt("4Gold", c.before);
        store.save();
        EXPECT_EQ(ResourcesCalculationScript::SubCurrencyData(store, 4, "Gold", c.amount, 2), 2) << c.label;
        EXPECT_EQ(onDisk("4Gold"), c.after) << c.label;
    }
}

TEST_F(StoredCounts, AddSaturatesInsteadOfWrapping) {
    // Only 10 below the limit, so adding 1000 as plain int would overflow, which is undefined
    // behaviour in C++.
    store.setInt("1Wood", std::numeric_limits<int>::max() - 10);
    ResourcesCalculationScript::AddCurrencyData(store, 1, "Wood", 1000, 0);
    EXPECT_EQ(store.getInt("1Wood"), std::numeric_limits<int>::max());
}

TEST_F(StoredCounts, CompareIsAtLeastAndWritesNothing) {
    store.setInt("2Wood", 10);
    store.save();
    struct Case {
        const char* save;
        int check;
        bool covered;
    };
    // Stone is never stored and reads as 0, so it covers a check of 0 but not of 1.
    const Case cases[] = {
        {"Wood", 10, true}, {"Wood", 11, false}, {"Wood", 0, true}, {"Stone", 0, true}, {"Stone", 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourcesCalculationScript::CurrencyGreaterCheck(store, 2, c.save, c.check), c.covered)
            << c.save << " >= " << c.check;
    EXPECT_FALSE(store.hasKey("2Stone")) << "a compare never writes";
}

}  // namespace
