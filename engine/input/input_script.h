#pragma once

#include <glm/vec2.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A time-stamped list of joystick settings and button presses for headless runs:
//   T joystick H V     the axes become (H, V), each in -1..1, until the next joystick line
//   T press NAME       the active object NAME (a name or a path) is pressed as a button
//   T pause / T resume the app goes to the background and comes back (a window losing focus)
//   T screen W H       the screen becomes W x H pixels (a window resized)
// T is in seconds of run time, never decreasing. '#' starts a comment; blank lines are skipped.
class InputScript {
public:
    // Longer scripts and lines are refused as they stand: a script is typed or recorded text.
    static constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;
    static constexpr std::size_t kMaxLineBytes = 1024;

    struct Step {
        enum class Kind { Joystick, Press, Pause, Resume, Screen };
        double time = 0.0;
        Kind kind = Kind::Joystick;
        glm::vec2 axes{0.0f};
        std::string name;
        int width = 0, height = 0;
        int line = 0;
    };

    // Empty on the first bad line, with `error` set to "LABEL:LINE: what is wrong"; the text of
    // the line is quoted only as a short escaped piece.
    static std::optional<InputScript> parse(std::string_view text, std::string_view label, std::string& error);
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);

    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

}  // namespace engine
