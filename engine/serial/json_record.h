#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Plain records to and from compact JSON ({"order":[0,1,2]}). A record opts in with
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT (missing fields keep their defaults).
template <class Record>
std::string toJson(const Record& record) {
    return nlohmann::json(record).dump();
}

// Empty when the text is not JSON or does not fit the record.
template <class Record>
std::optional<Record> fromJson(std::string_view text) {
    try {
        return nlohmann::json::parse(text).get<Record>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace engine
