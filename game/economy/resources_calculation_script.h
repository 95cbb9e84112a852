#pragma once

#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

namespace game {

// The stored resource counts (one per world and resource) and the short-number formatter.
// Counts are never cached: each operation reads the store, and each change is saved at once.
class ResourcesCalculationScript {
public:
    // The world number in decimal, immediately followed by the save name: world 3, "Wood" -> "3Wood".
    static std::string CountKey(int WorldID, std::string_view resourcesavename);

    // Adds `Amount` and saves; returns `ID` unchanged. The sum saturates at the int range, so a
    // huge count never wraps round to a negative one.
    static int AddCurrencyData(engine::KeyValueStore& store, int WorldID, const std::string& resourcesavename,
                               int Amount, int ID);
    // Subtracts `Amount` and saves; returns `ID`. The result never goes below 0, even when the
    // amount exceeds the count.
    static int SubCurrencyData(engine::KeyValueStore& store, int WorldID, const std::string& resourcesavename,
                               int Amount, int ID);
    // Whether the stored count (0 when missing) covers `CheckValue`. `ID` is the world number.
    static bool CurrencyGreaterCheck(const engine::KeyValueStore& store, int ID, const std::string& resourcesavename,
                                     int CheckValue);

    // 899 -> "899", 900 -> "0.9k", 1234 -> "1.2k", 2147483647 -> "2.1B"; the decimal separator
    // is the current locale's.
    static std::string currencyConvert(float Score);
};

}  // namespace game
