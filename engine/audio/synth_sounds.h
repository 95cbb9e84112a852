#pragma once

#include "engine/audio/synth_buffer.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One procedural sound: its clip name, length, target peak (0..1 of full scale; quiet sounds
// such as footsteps sit lower) and the recipe that draws it.
struct SynthSound {
    std::string name;
    double seconds;
    float peak;
    std::function<void(SynthBuffer&)> draw;
};

// Every sound the project synthesises, in a fixed order.
const std::vector<SynthSound>& synthSounds();

}  // namespace engine
