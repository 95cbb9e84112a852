/*
 * Feeds the steps of a parsed script into the running program as their times come. next_ marks the
 * first step not yet applied and only moves forward, so each step is applied at most once. Steps
 * that cannot be carried out are logged or passed over, and the script goes on.
 */
#include "engine/input/input_script_player.h"

#include "engine/core/text_excerpt.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"

namespace engine {

InputScriptPlayer::InputScriptPlayer(Runtime& runtime, InputScript script)
    : runtime_(runtime), script_(std::move(script)) {}

void InputScriptPlayer::beginFrame() {
    // Several due steps can run in one frame, in script order. The small slack absorbs rounding in
    // a summed clock: ten frames of 0.1 s add up to 0.9999999999999999, and a step at 1.0 still
    // runs then.
    const auto& steps = script_.steps();
    while (next_ < steps.size() && steps[next_].time <= runtime_.clock.unscaledTime + 1e-9) apply(steps[next_++]);
}

bool InputScriptPlayer::resumesLater() const {
    const auto& steps = script_.steps();
    for (std::size_t i = next_; i < steps.size(); ++i)
        if (steps[i].kind == InputScript::Step::Kind::Resume) return true;
    return false;
}

void InputScriptPlayer::apply(const InputScript::Step& step) {
    switch (step.kind) {
    case InputScript::Step::Kind::Joystick:
        Input::of(runtime_.services()).setScriptedAxes(step.axes);
        return;
    case InputScript::Step::Kind::Pause:
    case InputScript::Step::Kind::Resume:
        runtime_.setPaused(step.kind == InputScript::Step::Kind::Pause);
        return;
    case InputScript::Step::Kind::Screen:
        if (auto* screen = runtime_.services().find<Screen>()) screen->resize(step.width, step.height);
        return;
    case InputScript::Step::Kind::Press:
        break;
    }
    // Only the log messages use the shortened name; the lookup below needs the full one.
    const std::string where = "input script line " + std::to_string(step.line) + ": ";
    const std::string name = textExcerpt(step.name, 80);
    Scene* scene = runtime_.scene();
    SceneObject* object = scene ? scene->find(step.name) : nullptr;
    if (!object) {
        log::warning(where + "no active object \"" + name + "\" to press");
        return;
    }
    Button* button = object->getComponent<Button>();
    if (!button) {
        log::warning(where + "\"" + name + "\" is not a button");
        return;
    }
    // Pressing through Input lets its pressWatcher hear scripted presses as well.
    if (!Input::of(runtime_.services()).pressButton(*button)) log::info(where + "\"" + name + "\" is not pressable now");
}

}  // namespace engine
