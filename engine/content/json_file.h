#pragma once

#include "engine/content/content_error.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Parses JSON text; a syntax error becomes one error with its line and column.
std::optional<nlohmann::json> parseJson(std::string_view text, const std::string& file, ContentErrors& errors);
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& path, const std::string& file,
                                           ContentErrors& errors);

// The JSON type of a value, for messages: "string", "number", "array", ...
std::string jsonTypeName(const nlohmann::json& value);

}  // namespace engine
