#include "engine/core/number_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {

// Floating-point to_chars and from_chars where the library has them; the browser build's library
// (libc++ 13) does not, and printf and strtod stand in there, trying precisions until one reads back.
#if defined(__cpp_lib_to_chars)

template <class T>
static std::string shortest(T value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

std::optional<double> parseNumber(std::string_view text) {
    double v = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

#else

template <class T>
static std::string shortest(T value) {
    char text[64];
    for (int digits = 1; digits <= 17; ++digits) {
        const int n = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (n <= 0 || n >= static_cast<int>(sizeof text)) return "0";
        if (static_cast<T>(std::strtod(text, nullptr)) == value || value != value) return text;
    }
    return text;
}

std::optional<double> parseNumber(std::string_view text) {
    // from_chars reads no leading space, sign "+" or hexadecimal; strtod would.
    if (text.empty() || text.size() > 80 || text.front() == ' ' || text.front() == '+' ||
        text.find_first_of("xX \t\n") != std::string_view::npos)
        return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return v;
}

#endif

std::string shortestText(double value) { return shortest(value); }
std::string shortestText(float value) { return shortest(value); }

}  // namespace engine
