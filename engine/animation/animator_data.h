#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A call a clip makes by name on its animator's object when its play head passes `time`.
struct ClipEvent {
    float time = 0.0f;  // normalised, 0..1
    std::string function;
    int argument = 0;
};

// One clip: its length, its own speed and its events, sorted by time.
struct Clip {
    float length = 1.0f;  // seconds at speed 1
    float speed = 1.0f;
    std::vector<ClipEvent> events;
};

struct AnimatorState {
    std::string name;
    Clip clip;                   // the clip the state plays without a clip set
    bool loop = true;
    std::string next;            // played when a non-looping clip ends; empty: hold the last pose
    int nextIndex = -1;
    std::string speedParameter;  // float parameter that multiplies the speed; empty: none
    int speedParameterIndex = -1;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;

    int findState(std::string_view stateName) const {
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].name == stateName) return static_cast<int>(i);
        return -1;
    }
};

// A replacement for the clips of the states, resolved per layer and state: clips[layer][state].
// States the set does not name keep their own clip.
struct ClipSet {
    std::string name;
    std::vector<std::vector<Clip>> clips;
};

// The whole of one animator file, read-only once loaded.
struct AnimatorData {
    std::string name;
    std::vector<std::pair<std::string, float>> parameters;  // float parameters with defaults
    std::vector<AnimatorLayer> layers;
    std::vector<ClipSet> clipSets;

    int findParameter(std::string_view parameter) const {
        for (std::size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].first == parameter) return static_cast<int>(i);
        return -1;
    }
    const ClipSet* findClipSet(std::string_view setName) const {
        for (const auto& s : clipSets)
            if (s.name == setName) return &s;
        return nullptr;
    }
};

}  // namespace engine
