#include "game/save/level_randomization.h"

#include "engine/core/text_excerpt.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace game {

namespace {

// The record, its "order" array and an entry of it.
constexpr int kDeepestEntry = 2;

// An entry as a message may quote it: a number as written, a string cut and escaped, and an
// array or object only by its kind, since writing one out recurses once per level of nesting.
std::string describe(const nlohmann::json& entry) {
    if (entry.is_string()) return "\"" + engine::textExcerpt(entry.get_ref<const std::string&>()) + "\"";
    if (entry.is_structured()) return std::string("an ") + entry.type_name();
    return engine::textExcerpt(entry.dump());
}

}  // namespace

// A count of zero or less gives an empty order.
LevelRandomization LevelRandomization::identity(int count) {
    LevelRandomization r;
    for (int i = 0; i < count; ++i) r.order.push_back(i);
    return r;
}

std::string LevelRandomization::toJson() const { return nlohmann::json{{"order", order}}.dump(); }

std::optional<LevelRandomization> LevelRandomization::fromJson(std::string_view text, std::string& problem) {
    // Read by hand rather than by the library's conversions: those would turn 1.5 into 1 and
    // 4294967296 into 0, both of them valid-looking positions.
    // A tree of the whole text would cost tens of bytes per level of nesting; nothing deeper
    // than an entry's own array is kept, and a text that goes deeper is refused.
    bool tooDeep = false;
    const auto keep = [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        using Event = nlohmann::json::parse_event_t;
        if ((event == Event::object_start || event == Event::array_start) && depth > kDeepestEntry) tooDeep = true;
        return !tooDeep;
    };
    const auto json = nlohmann::json::parse(text, keep, /*allow_exceptions=*/false);
    if (tooDeep) {
        problem = "nested deeper than " + std::to_string(kDeepestEntry + 1) + " levels";
        return std::nullopt;
    }
    if (json.is_discarded()) {
        problem = "not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    const auto it = json.find("order");
    if (it == json.end() || !it->is_array()) {
        problem = "no \"order\" array";
        return std::nullopt;
    }
    LevelRandomization r;
    r.order.reserve(it->size());
    for (const auto& entry : *it) {
        const bool fits = (entry.is_number_unsigned() &&
                           entry.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int32_t>::max()}) ||
                          (entry.is_number_integer() && !entry.is_number_unsigned() &&
                           entry.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                           entry.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
        if (!fits) {
            problem = "entry " + std::to_string(r.order.size()) + " is not a 32-bit integer: " + describe(entry);
            return std::nullopt;
        }
        r.order.push_back(static_cast<std::int32_t>(entry.get<std::int64_t>()));
    }
    return r;
}

bool LevelRandomization::isOrderOf(int count, std::string& problem) const {
    // Equal size lets the loop prove completeness: count entries, all in range and none twice,
    // must name every level. For count 3, the order 0, 2, 2 fails on the repeated 2.
    if (static_cast<long long>(order.size()) != count) {
        problem = std::to_string(order.size()) + " entries for " + std::to_string(count) + " levels";
        return false;
    }
    std::vector<bool> seen(order.size(), false);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::int32_t v = order[i];
        // Has to precede the lookup in seen, which v would otherwise index out of bounds.
        if (v < 0 || v >= count) {
            problem = "entry " + std::to_string(i) + " names level " + std::to_string(v) + " of " +
                      std::to_string(count);
            return false;
        }
        if (seen[static_cast<std::size_t>(v)]) {
            problem = "level " + std::to_string(v) + " comes twice";
            return false;
        }
        seen[static_cast<std::size_t>(v)] = true;
    }
    return true;
}

}  // namespace game
