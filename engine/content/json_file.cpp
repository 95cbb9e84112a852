/*
 * Turns JSON text or a file's bytes into a value, or into an empty optional plus one entry in the
 * caller's error list. File reading ends in the same parse step as text in memory, and the file
 * argument is just the label put in errors.
 */
#include "engine/content/json_file.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<nlohmann::json> parseJson(std::string_view text, const std::string& file, ContentErrors& errors) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // Line and column of the byte where parsing stopped, counted from 1.
        const std::size_t at = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') { ++line; column = 1; }
            else ++column;
        }
        std::string why = e.what();
        if (const auto colon = why.rfind(": "); colon != std::string::npos) why = why.substr(colon + 2);
        errors.push_back({file, "", "", "",
                          "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                              ": " + why});
    } catch (const nlohmann::json::exception& e) {
        // Must follow the parse_error handler, since parse_error derives from this type. There is
        // no byte position to report here.
        errors.push_back({file, "", "", "", std::string("malformed JSON: ") + e.what()});
    }
    return std::nullopt;
}

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& path, const std::string& file,
                                           ContentErrors& errors) {
    // Binary mode keeps line endings untranslated, so byte offsets match the file on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back({file, "", "", "", "cannot be read"});
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseJson(text.str(), file, errors);
}

std::string jsonTypeName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "bool";
        // The library keeps a parsed 5 as unsigned and -5 as signed.
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "integer";
        case nlohmann::json::value_t::number_float: return "number";
        case nlohmann::json::value_t::string: return "string";
        case nlohmann::json::value_t::array: return "array";
        case nlohmann::json::value_t::object: return "object";
        default: return "value";
    }
}

}  // namespace engine
