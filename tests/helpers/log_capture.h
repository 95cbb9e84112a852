/*
 * Swaps the engine's log sink for one that stores messages in order of arrival, so a test can
 * check them by level or text.
 */
#pragma once

#include "engine/core/log.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace acre_test {

// Collects every log message while alive, then gives the previous sink back.
class LogCapture {
public:
    // Messages are not passed on to the previous sink. The text is copied because a string_view
    // doesn't own its characters.
    LogCapture() {
        previous_ = engine::log::setSink(
            [this](engine::log::Level level, std::string_view text) { messages.emplace_back(level, std::string(text)); });
    }
    // Nested captures must end in reverse order, or an older sink is put back too early.
    ~LogCapture() { engine::log::setSink(std::move(previous_)); }
    // The sink holds this object's address, so the object must stay where it was made.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors() const { return at(engine::log::Level::Error); }
    std::vector<std::string> warnings() const { return at(engine::log::Level::Warning); }
    // Every message's text, whatever its level.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& [level, text] : messages) out.push_back(text);
        return out;
    }

    std::vector<std::pair<engine::log::Level, std::string>> messages;

private:
    std::vector<std::string> at(engine::log::Level wanted) const {
        std::vector<std::string> out;
        for (const auto& [level, text] : messages)
            if (level == wanted) out.push_back(text);
        return out;
    }

    engine::log::Sink previous_;
};

}  // namespace acre_test
