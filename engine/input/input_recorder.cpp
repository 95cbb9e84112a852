/*
 * Turns a running game's input into timed text lines. Button presses arrive through Input's
 * pressWatcher, while the joystick axes and screen size are polled in beginFrame() and written
 * only when they differ from the last values seen. Everything but comments goes through write(),
 * which stamps the clock's unscaled time. The flag ok_ gates the output: it is false when the file
 * did not open, after a failed write and after finish().
 */
#include "engine/input/input_recorder.h"

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_list.h"
#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"

namespace engine {

InputRecorder::InputRecorder(Runtime& runtime, const std::filesystem::path& file, const std::vector<std::string>& header)
    : runtime_(runtime), file_(file), out_(file, std::ios::binary | std::ios::trunc) {
    ok_ = out_.is_open();
    if (!ok_) {
        log::error(file.string() + ": cannot be written; nothing is recorded");
        // Returning here leaves pressWatcher as it was, so a recorder without a file hears of no
        // presses.
        return;
    }
    for (const auto& line : header) out_ << "# " << line << "\n";
    out_.flush();
    Input::of(runtime_.services()).pressWatcher = [this](Button& b) { pressed(b); };
}

InputRecorder::~InputRecorder() {
    // The watcher captures this, so it must not outlive the recorder. Looking Input up with find()
    // rather than of() avoids making one during teardown.
    if (auto* input = runtime_.services().find<Input>()) input->pressWatcher = nullptr;
}

std::string InputRecorder::exactText(double value) {
    return shortestText(value);
}

void InputRecorder::write(const std::string& command) {
    if (!ok_) return;
    out_ << exactText(runtime_.clock.unscaledTime) << " " << command << "\n";
    // Line by line, so a run that crashes keeps what led up to it.
    out_.flush();
    if (!out_) {
        log::error(file_.string() + ": writing failed; the recording stops here");
        ok_ = false;
    }
}

void InputRecorder::beginFrame() {
    if (!ok_) return;
    if (const auto* screen = runtime_.services().find<Screen>()) {
        const glm::ivec2 size(screen->width, screen->height);
        // The first size seen is only stored: 1080 x 1920 at the start writes nothing, and a later
        // turn to 1920 x 1080 writes "screen 1920 1080".
        if (screenSize_ != glm::ivec2(0) && size != screenSize_)
            write("screen " + std::to_string(size.x) + " " + std::to_string(size.y));
        screenSize_ = size;
    }
    Scene* scene = runtime_.scene();
    if (!scene) return;
    const auto* sticks = SceneList<Joystick>::find(*scene);
    const Joystick* stick = sticks && !sticks->items().empty() ? sticks->items().front() : nullptr;
    // Without a joystick nothing reads the axes; the next one shows what is held then.
    if (!stick) return;
    const glm::vec2 axes = stick->axes();
    // axes_ starts at zero, so a stick at rest from the start writes no line.
    if (axes == axes_) return;
    axes_ = axes;
    // Written as doubles: the float reads back exactly, as a float's shortest digits might not.
    write("joystick " + exactText(axes.x) + " " + exactText(axes.y));
}

void InputRecorder::pressed(Button& button) {
    const std::string path = button.object().path();
    Scene* scene = runtime_.scene();
    if (scene && scene->find(path) != &button.object())
        warnings_(path, "recording: another active object has the path \"" + path +
                            "\"; the replay presses the first one of that path");
    write("press " + path);
}

void InputRecorder::appPaused(bool paused) { write(paused ? "pause" : "resume"); }

void InputRecorder::finish(const std::string& note) {
    if (!ok_) return;
    out_ << "# " << note << "\n";
    out_.flush();
    ok_ = false;
}

}  // namespace engine
