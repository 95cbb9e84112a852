#pragma once

#include "engine/core/process_service.h"

#include <glm/vec2.hpp>

namespace engine {

// The screen in pixels, and the part of it the UI may use (the safe area, inside notches
// and rounded corners). Headless runs keep a fixed phone-sized screen.
class Screen : public ProcessService {
public:
    int width = 720;
    int height = 1280;
    // Safe area as a pixel rectangle: origin top-left.
    glm::vec2 safeMin{0.0f, 0.0f};
    glm::vec2 safeMax{720.0f, 1280.0f};

    void resize(int w, int h) {
        width = w;
        height = h;
        safeMin = {0.0f, 0.0f};
        safeMax = {static_cast<float>(w), static_cast<float>(h)};
    }
    glm::vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    bool portrait() const { return height >= width; }
};

}  // namespace engine
