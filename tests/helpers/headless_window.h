#pragma once

#include "engine/core/runtime.h"
#include "engine/platform/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace acre_test {

// Whether this run is CI's (CI=true, as CI sets it).
inline bool inCi() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

// A hidden window on SDL's offscreen driver, or null with the reason in `whyNot` where this
// machine has no offscreen GL (the test then skips: ACRE_SKIP_WITHOUT_GL).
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

// Skips a test whose window could not open, where no offscreen GL exists; in CI that fails it
// instead, since there a skip would pass a run that looked at no picture at all.
#define ACRE_SKIP_WITHOUT_GL(window, whyNot)                              \
    do {                                                                  \
        if (!(window)) {                                                  \
            if (::acre_test::inCi()) GTEST_FAIL() << (whyNot) << " (CI)"; \
            GTEST_SKIP() << (whyNot);                                     \
        }                                                                 \
    } while (false)
