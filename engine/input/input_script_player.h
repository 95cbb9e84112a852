#pragma once

#include "engine/core/process_service.h"
#include "engine/input/input_script.h"

#include <cstddef>

namespace engine {

class Runtime;

// Plays an input script at the start of each frame (before anything reads input): every step
// whose time has come, by the run's unscaled time, so a paused time scale cannot hold it up.
// Joystick steps set Input's scripted axes; press steps press the Button of the named object.
class InputScriptPlayer : public ProcessService {
public:
    Phase framePhase() const override { return Phase::MakeInput; }
    InputScriptPlayer(Runtime& runtime, InputScript script);

    void beginFrame() override;
    bool finished() const { return next_ >= script_.steps().size(); }
    // Whether a resume step is still to come.
    bool resumesLater() const;

private:
    void apply(const InputScript::Step& step);

    Runtime& runtime_;
    InputScript script_;
    std::size_t next_ = 0;
};

}  // namespace engine
