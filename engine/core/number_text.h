#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as exactly the same number ("0.1", "1e+20"); "0" for what
// cannot be written.
std::string shortestText(double value);
std::string shortestText(float value);
// A whole decimal number and nothing else ("-1.5", "2e3", "inf"); no sign "+", no spaces.
std::optional<double> parseNumber(std::string_view text);

}  // namespace engine
