/*
 * Keeps resource counts in the key-value store and turns numbers into short text. Adding and
 * subtracting follow one path: build the key, read the count, work out the result in 64 bits,
 * clamp it to int, write and save. The check reads under the same key, so CountKey decides which
 * counts are shared. The formatter touches no store.
 */
#include "game/economy/resources_calculation_script.h"

#include "engine/core/number_text.h"
#include "engine/store/key_value_store.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>

namespace game {

namespace {

// The 5 named suffixes plus two runs of 26 letter pairs: 5 + 52 = 57.
constexpr int kSuffixCount = 57;

// "", "k", "M", "B", "T", then "aa".."az", then "ba".."bz".
std::string suffixAt(int i) {
    static const std::array<const char*, 5> named{"", "k", "M", "B", "T"};
    if (i < 5) return named[static_cast<std::size_t>(i)];
    // Index 30 gives n = 25 and "az"; index 31 gives n = 26 and "ba".
    const int n = i - 5;
    return {static_cast<char>('a' + n / 26), static_cast<char>('a' + n % 26)};
}

int clampToInt(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

std::string ResourcesCalculationScript::CountKey(int WorldID, std::string_view resourcesavename) {
    std::string key = std::to_string(WorldID);
    key += resourcesavename;
    return key;
}

int ResourcesCalculationScript::AddCurrencyData(engine::KeyValueStore& store, int WorldID,
                                                const std::string& resourcesavename, int Amount, int ID) {
    const std::string key = CountKey(WorldID, resourcesavename);
    const std::int64_t sum = static_cast<std::int64_t>(store.getInt(key, 0)) + Amount;
    store.setInt(key, clampToInt(sum));
    store.save();
    return ID;
}

int ResourcesCalculationScript::SubCurrencyData(engine::KeyValueStore& store, int WorldID,
                                                const std::string& resourcesavename, int Amount, int ID) {
    const std::string key = CountKey(WorldID, resourcesavename);
    const std::int64_t count = store.getInt(key, 0);
    // A stored count of 0 or less becomes 0 whatever the amount; otherwise 5 - 8 gives -3, which
    // the next line raises to 0.
    const std::int64_t rest = count > 0 ? count - Amount : 0;
    store.setInt(key, clampToInt(rest < 0 ? 0 : rest));
    store.save();
    return ID;
}

bool ResourcesCalculationScript::CurrencyGreaterCheck(const engine::KeyValueStore& store, int ID,
                                                      const std::string& resourcesavename, int CheckValue) {
    return store.getInt(CountKey(ID, resourcesavename), 0) >= CheckValue;
}

std::string ResourcesCalculationScript::currencyConvert(float Score) {
    int i = 0;
    float v = Score;
    // From 900 on the next suffix reads better (0.9k); one decimal, cut off rather than rounded.
    // The bound keeps an infinite score inside the suffix table.
    while (v >= 900.0f && i + 1 < kSuffixCount) {
        // Dividing by 100, flooring, then dividing by 10 keeps one decimal: 1234 goes to 12.34,
        // 12, then 1.2. 950000 takes two rounds, 950 and then 0.9, and ends as "0.9M".
        v = std::floor(v / 100.0f) / 10.0f;
        ++i;
    }
    std::string text = engine::shortestText(v);
    const char point = std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
    if (point != '.')
        for (char& c : text)
            if (c == '.') c = point;
    return text + suffixAt(i);
}

}  // namespace game
