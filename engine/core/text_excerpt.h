#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A piece of outside text fit to quote in a message: at most `maxBytes` of it, cut with "..."
// on a whole character; control bytes, backslashes and bytes that are not UTF-8 become \xNN
// escapes, so a quote never moves the terminal or breaks a JSON or log line.
std::string textExcerpt(std::string_view text, std::size_t maxBytes = 40);

// True when `text` is valid UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace engine
