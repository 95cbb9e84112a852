/*
 * Reads an input script into a list of steps, stopping at the first error. load() gathers the
 * file's bytes within the size limit and hands them to parse(), which cuts one line at a time off
 * the front of the text, drops its comment and then takes words off what remains: the time, the
 * command and its values. Steps keep the order of the file, and their times never decrease. No
 * partial script is returned: a failure gives an empty optional and a message in error.
 */
#include "engine/input/input_script.h"

#include "engine/core/number_text.h"
#include "engine/core/text_excerpt.h"

#include <cmath>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// Carriage returns count as blanks, so files with Windows line ends parse the same. Text of blanks
// alone gives an empty view.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The next whitespace-separated word, taken off the front of `s`.
std::string_view word(std::string_view& s) {
    // From "joystick 1 0" this returns "joystick" and leaves " 1 0" in s. When nothing is left it
    // returns an empty word, which is how parse() notices a missing value.
    s = trim(s);
    const auto end = s.find_first_of(" \t");
    const std::string_view w = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
    return w;
}

std::optional<double> number(std::string_view w) {
    // One leading plus is dropped, so "+0.5" reads as 0.5. It stays on "+-1", which would
    // otherwise turn into a valid -1.
    if (w.size() > 1 && w[0] == '+' && w[1] != '-') w.remove_prefix(1);
    const auto v = parseNumber(w);
    // NaN has to be refused here, because every comparison with it is false and it would slip
    // through the range checks in parse().
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string_view label, std::string& error) {
    InputScript script;
    int lineNumber = 0;
    double lastTime = 0.0;
    // Captures lineNumber by reference, so the message names the line being read when it is
    // called. The returned nullopt converts to parse()'s empty result.
    auto bad = [&](const std::string& what) {
        error = std::string(label) + ":" + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    while (!text.empty()) {
        ++lineNumber;
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Measured before the comment is cut off, so a long comment also counts towards the limit.
        if (line.size() > kMaxLineBytes)
            return bad("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
        // A '#' ends the line wherever it stands, so an object name in a press step cannot contain
        // one.
        line = trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;

        const std::string_view timeWord = word(line);
        const auto time = number(timeWord);
        if (!time) return bad("\"" + textExcerpt(timeWord) + "\" is not a time in seconds");
        if (*time < 0.0) return bad("the time must not be negative");
        // Equal times pass, so several steps can share one moment and keep their order in the
        // file.
        if (*time < lastTime) return bad("the time goes back (the line before is at " + std::to_string(lastTime) + " s)");
        lastTime = *time;

        Step step;
        step.time = *time;
        step.line = lineNumber;
        const std::string_view command = word(line);
        if (command == "joystick") {
            const std::string_view h = word(line), v = word(line);
            if (h.empty() || v.empty()) return bad("joystick needs two values: H V");
            if (!trim(line).empty()) return bad("joystick takes two values, not more");
            const auto hv = number(h), vv = number(v);
            if (!hv || !vv) return bad("the joystick values must be numbers");
            // Each axis is checked alone, so "1 1" is accepted although it lies outside the unit
            // circle; Joystick::axes() clamps the sum later.
            if (std::abs(*hv) > 1.0 || std::abs(*vv) > 1.0) return bad("the joystick values must be within -1..1");
            step.kind = Step::Kind::Joystick;
            step.axes = {static_cast<float>(*hv), static_cast<float>(*vv)};
        } else if (command == "press") {
            // The name is the whole rest of the line, not one word, so names and paths with spaces
            // work.
            const std::string_view name = trim(line);
            if (name.empty()) return bad("press needs the name of an object");
            step.kind = Step::Kind::Press;
            step.name = std::string(name);
        } else if (command == "screen") {
            const std::string_view w = word(line), h = word(line);
            const auto wv = number(w), hv = number(h);
            // The tests for missing numbers come first, since the later ones dereference them.
            // Comparing with floor() refuses 1080.5, and the range guarantees that the casts to
            // int below are exact.
            if (!wv || !hv || !trim(line).empty() || *wv != std::floor(*wv) || *hv != std::floor(*hv) || *wv < 64 ||
                *hv < 64 || *wv > 8192 || *hv > 8192)
                return bad("screen needs a width and a height in whole pixels, 64..8192");
            step.kind = Step::Kind::Screen;
            step.width = static_cast<int>(*wv);
            step.height = static_cast<int>(*hv);
        } else if (command == "pause" || command == "resume") {
            if (!trim(line).empty()) return bad(std::string(command) + " takes no value");
            step.kind = command == "pause" ? Step::Kind::Pause : Step::Kind::Resume;
        } else if (command.empty()) {
            return bad("a command (joystick, press, pause, resume or screen) must follow the time");
        } else {
            return bad("unknown command \"" + textExcerpt(command) + "\" (joystick, press, pause, resume or screen)");
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // Some platforms open a folder as a stream and fail only on reading, so it is caught first.
    // With the error code given, a failed query does not throw.
    if (std::filesystem::is_directory(file, ec)) {
        error = file.string() + ": is a folder, not an input script";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    // Read in pieces up to the limit: a device or a pipe may never end.
    std::string text;
    char piece[65536];
    // The last, short read fails but still delivers bytes, hence the gcount() test. A file of
    // 70000 bytes comes as 65536, then 4464, then 0, which ends the loop.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            error = file.string() + ": is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
            return std::nullopt;
        }
    }
    // Reaching the end of the file does not set bad(); a real read error does, and must not pass
    // for a shorter script.
    if (in.bad()) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    return parse(text, file.string(), error);
}

}  // namespace engine
