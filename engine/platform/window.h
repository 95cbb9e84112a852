#pragma once

#include "engine/core/process_service.h"
#include "engine/platform/png_file.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Renderer;
class Runtime;
class UiRenderer;

struct WindowSettings {
    // Headless: SDL's offscreen video driver, a hidden window and no vsync; for pictures only.
    bool headless = false;
    int width = 720;  // wanted size in pixels; a desktop window is shrunk to fit the display
    int height = 1280;
    bool vsync = true;
    // Draw through OpenGL ES 3.0 (a phone's API) instead of desktop OpenGL 3.3 core.
    bool gles = false;
    // Draw only the frames a screenshot is taken of (a headless run for its pictures); the
    // others are worked out without being drawn, so that the pictures stay the same.
    bool drawOnlyShots = false;
    std::string title;  // the app names its window
};

// The process's window and GL context. Polls the platform's events at the start of each frame
// (input, resizes, focus, quit) and draws the scene and its UI at the end of it.
class Window : public ProcessService {
public:
    Phase framePhase() const override { return Phase::Platform; }
    // Throws std::runtime_error when no window or GL context (3.3 core, or ES 3.0) can be made.
    Window(Runtime& runtime, WindowSettings settings);
    // Whether SDL's video reaches a screen someone looks at (not its offscreen or dummy driver).
    static bool displayAvailable();
    ~Window() override;

    void beginFrame() override;
    void draw() override;

    // One platform event: forwarded to the input service, and acted on for resize, focus and quit.
    void handleEvent(const SDL_Event& event);

    // Writes a PNG of the first frame drawn at or after `time` seconds of unscaled simulated time.
    void addScreenshot(std::string file, double time);
    void setDrawOnlyShots(bool only) { settings_.drawOnlyShots = only; }
    // Requests not yet written; the latest time among them (negative when none).
    int pendingScreenshots() const;
    double lastScreenshotTime() const;
    // Requests whose time came but whose file could not be written.
    int failedScreenshots() const { return failedScreenshots_; }

    // The frame just drawn, read back from the framebuffer.
    bool capture(RgbImage& image) const;
    bool gles() const { return settings_.gles; }

    void toggleFullscreen();
    bool vsyncActive() const { return vsyncActive_; }
    bool paused() const;
    int drawableWidth() const { return width_; }
    int drawableHeight() const { return height_; }
    Renderer& renderer() { return *renderer_; }
    UiRenderer* ui() { return ui_.get(); }

private:
    struct Screenshot {
        std::string file;
        double time;
        bool taken = false;
    };
    void updateScreen();
    // A requested screenshot's time has come this frame.
    bool screenshotDue() const;
    void setPaused(bool paused);
    void takeScreenshots();

    Runtime& runtime_;
    WindowSettings settings_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::vector<Screenshot> screenshots_;
    int failedScreenshots_ = 0;
    int width_ = 0, height_ = 0;
    bool vsyncActive_ = false;
    bool gamepads_ = false;  // the game controller subsystem is ours to quit
};

}  // namespace engine
