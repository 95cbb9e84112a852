#pragma once

#include "engine/audio/synth_buffer.h"

#include <functional>
#include <string>

namespace engine {

// One procedural sound: its clip name, length, target peak (0..1 of full scale; quiet sounds
// such as footsteps sit lower), the function that draws it, and whether it is drawn as a
// seamless loop (music, ambience; see SynthBuffer).
struct ClipRecipe {
    std::string name;
    double seconds = 0.0;
    float peak = 1.0f;
    std::function<void(SynthBuffer&)> draw;
    bool loops = false;
};

}  // namespace engine
