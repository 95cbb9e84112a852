/*
 * Checks text for valid UTF-8 and makes short printable quotes of it. Both functions step through
 * the text one sequence at a time with the same decoder, whose result of 0 ends validation but
 * makes the excerpt escape a single byte and go on.
 */
#include "engine/core/text_excerpt.h"

#include <array>

namespace engine {

namespace {

// Length of the valid UTF-8 sequence at the front of `s`, 0 when it is not one.
std::size_t utf8Length(std::string_view s) {
    // The cast keeps bytes from 0x80 up from comparing as negative where char is signed. Callers
    // must pass non-empty text, as byte 0 is read unchecked.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // For example, E0 80 is refused because such a code point fits in fewer bytes, and F4 90
    // because it lies past U+10FFFF.
    unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) length = 2;
    else if (lead == 0xe0) { length = 3; low = 0xa0; }
    else if (lead == 0xed) { length = 3; high = 0x9f; }  // no surrogates
    else if (lead >= 0xe1 && lead <= 0xef) length = 3;
    else if (lead == 0xf0) { length = 4; low = 0x90; }
    else if (lead >= 0xf1 && lead <= 0xf3) length = 4;
    else if (lead == 0xf4) { length = 4; high = 0x8f; }
    else return 0;
    // The size test comes first, so a sequence cut off by the end of the text is never read past
    // it.
    if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    return length;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t n = utf8Length(text);
        if (n == 0) return false;
        text.remove_prefix(n);
    }
    return true;
}

std::string textExcerpt(std::string_view text, std::size_t maxBytes) {
    static constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string out;
    std::size_t used = 0;
    while (!text.empty()) {
        std::size_t n = utf8Length(text);
        const auto lead = static_cast<unsigned char>(text[0]);
        // C1 controls (U+0080..U+009F) steer some terminals as well: escaped byte by byte.
        const bool c1 = n == 2 && lead == 0xc2 && static_cast<unsigned char>(text[1]) < 0xa0;
        const bool escaped = n == 0 || c1 || lead < 0x20 || lead == 0x7f || lead == '\\';
        if (escaped) n = 1;
        // The limit counts source bytes, not output: "ab", a newline and "cd" with a limit of 4
        // give ab\x0ac..., which is longer than 4.
        if (used + n > maxBytes) {
            out += "...";
            break;
        }
        if (escaped) {
            out += "\\x";
            out += hex[lead >> 4];
            out += hex[lead & 0xf];
        } else {
            out.append(text.substr(0, n));
        }
        used += n;
        text.remove_prefix(n);
    }
    return out;
}

}  // namespace engine
