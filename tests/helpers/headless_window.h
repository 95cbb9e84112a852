#pragma once

#include "engine/core/runtime.h"
#include "engine/platform/window.h"

#include <exception>
#include <memory>
#include <string>

namespace acre_test {

// A hidden window on SDL's offscreen driver, or null with the reason in `whyNot` where this
// machine has no offscreen GL (the test then skips).
inline std::unique_ptr<engine::Window> headlessWindow(engine::Runtime& runtime, std::string& whyNot, int width = 0,
                                                      int height = 0) {
    engine::WindowSettings settings;
    settings.headless = true;
    if (width > 0) settings.width = width;
    if (height > 0) settings.height = height;
    try {
        return std::make_unique<engine::Window>(runtime, settings);
    } catch (const std::exception& e) {
        whyNot = std::string("no offscreen GL: ") + e.what();
        return nullptr;
    }
}

}  // namespace acre_test
