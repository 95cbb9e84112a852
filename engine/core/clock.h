#pragma once

#include <cstdint>

namespace engine {

// Simulated time as components see it. Inside a physics step deltaTime is the step length.
struct Clock {
    static constexpr double kPhysicsStep = 0.02;

    double time = 0.0;           // scaled seconds since the process started its first scene
    double unscaledTime = 0.0;
    double deltaTime = 0.0;      // scaled seconds of the current frame, or of the current physics step
    double unscaledDeltaTime = 0.0;
    double timeScale = 1.0;
    double physicsStep = kPhysicsStep;
    std::uint64_t frameCount = 0;  // frames begun so far; the first frame is 1
    std::uint64_t physicsSteps = 0;
    bool inPhysicsStep = false;
};

}  // namespace engine
