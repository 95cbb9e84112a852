#pragma once

#include "engine/core/process_service.h"
#include "engine/core/warn_once.h"

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {

class Button;
class Runtime;

// Writes what the player does as an input script that replays to the same run: the on-screen
// joystick's axes whenever they change (keys, drags, touches and the gamepad already summed),
// every button press that ran, the app going to the background and back, and the screen's
// size changing (the positions of the interface follow it). A line carries
// the frame's unscaled time in digits that read back to the same number, so a headless replay
// at the same frame time applies it in the same frame. Add it after every service that makes
// input, so that it sees a frame's input complete.
class InputRecorder : public ProcessService {
public:
    Phase framePhase() const override { return Phase::RecordInput; }
    // `header` lines are written first, as comments. ok() is false when the file cannot be made.
    InputRecorder(Runtime& runtime, const std::filesystem::path& file, const std::vector<std::string>& header);
    ~InputRecorder() override;

    bool ok() const { return ok_; }
    // Writes `note` as the closing comment and flushes; later input is not recorded.
    void finish(const std::string& note);

    void beginFrame() override;
    void appPaused(bool paused) override;

    // The shortest digits that read back to exactly `value`.
    static std::string exactText(double value);

private:
    void pressed(Button& button);
    void write(const std::string& command);

    Runtime& runtime_;
    std::filesystem::path file_;
    std::ofstream out_;
    bool ok_ = false;
    glm::vec2 axes_{0.0f};
    glm::ivec2 screenSize_{0};  // 0 until the first frame
    WarnOnce warnings_;
};

}  // namespace engine
