#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The playing order of the level list: entry i is the set-up index of the level played at
// position i. Stored as compact JSON, {"order":[0,1,2]}.
struct LevelRandomization {
    std::vector<std::int32_t> order;

    // 0, 1, ..., count - 1.
    static LevelRandomization identity(int count);

    std::string toJson() const;
    // The record in `text`; empty, with the reason in `problem`, when the text is not an object
    // whose "order" is an array of integers that fit 32 bits.
    static std::optional<LevelRandomization> fromJson(std::string_view text, std::string& problem);

    // Whether the order names each of 0 .. count - 1 exactly once; the reason when not.
    bool isOrderOf(int count, std::string& problem) const;

    bool operator==(const LevelRandomization&) const = default;
};

}  // namespace game
