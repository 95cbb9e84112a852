/*
 * Owns the SDL window and GL context, turns platform events into runtime calls, and renders the
 * scene, its UI and the requested screenshots. In a frame, beginFrame drains the event queue
 * through handleEvent, which may pause, quit or resize; draw later renders at the size held in
 * width_ and height_ and reads back due pictures before the swap. That size is the drawable's, in
 * pixels, and updateScreen copies it to the Screen service for the UI. The renderers live inside
 * the context, so they are made after it and released before it.
 */
#include "engine/platform/window.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_renderer.h"

#include "engine/render/gl_api.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine {

// The destructor does not run when a constructor throws, so each failure below undoes by hand what
// was set up before it.
Window::Window(Runtime& runtime, WindowSettings settings) : runtime_(runtime), settings_(std::move(settings)) {
    // SDL picks its driver while the video subsystem starts, so the hint has to come first.
    if (settings_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("no video: ") + SDL_GetError());

    // SDL reads these attributes when it creates the window and the context; set later, they would
    // not affect either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings_.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        settings_.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Lets a silhouette cover each pixel once, however its parts overlap.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    int w = std::max(settings_.width, 64), h = std::max(settings_.height, 64);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings_.headless) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // A phone-shaped window on a desktop: keep the shape, fit the display.
            const float k = std::min({1.0f, 0.92f * usable.w / w, 0.92f * usable.h / h});
            // One factor for both sides keeps the shape. With 720x1280 wanted and 1920x1080
            // usable, k is min(1, 2.45, 0.776), giving 558x993; the 1 means a window is never
            // enlarged.
            w = static_cast<int>(w * k);
            h = static_cast<int>(h * k);
        }
    }
    window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        // Copied before the clean-up, whose own SDL calls may replace the error text.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string(settings_.gles ? "no OpenGL ES 3.0" : "no OpenGL 3.3") + " context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // True only if vsync was wanted and the driver accepted it; a refusal falls through to an
    // explicit interval of 0.
    vsyncActive_ = !settings_.headless && settings_.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsyncActive_) SDL_GL_SetSwapInterval(0);
    try {
        renderer_ = std::make_unique<Renderer>();
        ui_ = std::make_unique<UiRenderer>();
    } catch (...) {
        // The renderer's GL objects must go while the context still exists. ui_ needs no reset,
        // being made last and so still empty here.
        renderer_.reset();
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    // Gamepads announce themselves as events once their subsystem runs (a headless run reads no
    // platform events); without it a pad is never heard of.
    if (!settings_.headless) {
        gamepads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!gamepads_) log::warning(std::string("no gamepads: ") + SDL_GetError());
    }
    updateScreen();
    log::info(std::string("window ") + std::to_string(width_) + "x" + std::to_string(height_) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

// Members would otherwise be destroyed after this body, when the context is gone, so both
// renderers are reset by hand with the context current.
Window::~Window() {
    SDL_GL_MakeCurrent(window_, context_);
    ui_.reset();
    renderer_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // SDL counts subsystem starts, so this is called only to match a start that succeeded.
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::updateScreen() {
    // The drawable can hold more pixels than the window's nominal size on a high-DPI display, and
    // rendering needs the pixels.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (auto* screen = runtime_.services().find<Screen>()) screen->resize(width_, height_);
}

// Starts video just long enough to ask. Because SDL counts starts, the quit below leaves video
// running if a window already uses it.
bool Window::displayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool seen = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
                      SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return seen;
}

void Window::setPaused(bool paused) { runtime_.setPaused(paused); }

bool Window::paused() const { return runtime_.paused(); }

void Window::beginFrame() {
    // Headless runs take their input from scripts only, so stray platform events cannot change them.
    if (settings_.headless) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void Window::handleEvent(const SDL_Event& event) {
    // Input sees each event first, including those acted on below, so F11 reaches it as well.
    if (auto* input = runtime_.services().find<Input>()) input->handleEvent(event);
    switch (event.type) {
        case SDL_QUIT:
            runtime_.requestQuit();
            break;
        case SDL_APP_TERMINATING:
            // The platform ends the app: what is written must be in the file before it returns.
            setPaused(true);
            runtime_.requestQuit();
            break;
        case SDL_APP_LOWMEMORY:
            runtime_.lowMemory();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setPaused(false);
            break;
        case SDL_KEYDOWN:
            // Key repeats are ignored, or holding F11 would flip the mode back and forth.
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) toggleFullscreen();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    updateScreen();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    setPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    setPaused(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void Window::toggleFullscreen() {
    // The desktop flag includes the plain fullscreen bit, so a non-zero result means either kind
    // of fullscreen.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateScreen();
}

void Window::draw() {
    // A minimised window shows nothing, so it draws nothing, unless a picture is due.
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) && pendingScreenshots() == 0) return;
    SDL_GL_MakeCurrent(window_, context_);
    // The screen may have been resized by someone else (tests, headless layouts).
    if (auto* screen = runtime_.services().find<Screen>();
        screen && settings_.headless && (screen->width != width_ || screen->height != height_)) {
        // A headless run polls no events, so no resize event will update the size; it is read back
        // here at once.
        SDL_SetWindowSize(window_, screen->width, screen->height);
        SDL_GL_GetDrawableSize(window_, &width_, &height_);
    }
    Scene* scene = runtime_.scene();
    // Worked out, not drawn: what a frame carries to the next stays as if it had been drawn.
    if (settings_.drawOnlyShots && !screenshotDue()) {
        renderer_->track(scene, width_, height_, runtime_.clock.unscaledTime);
        if (auto* screen = runtime_.services().find<Screen>(); scene && ui_ && screen) ui_->track(*scene, *screen);
        return;
    }
    renderer_->render(scene, width_, height_, runtime_.clock.unscaledTime);
    if (scene && ui_) {
        if (auto* screen = runtime_.services().find<Screen>()) ui_->draw(*scene, *screen);
    }
    // After the UI, so that pictures include it, and before the swap, after which the back
    // buffer's contents are undefined.
    takeScreenshots();
    SDL_GL_SwapWindow(window_);
}

void Window::addScreenshot(std::string file, double time) { screenshots_.push_back({std::move(file), time}); }

bool Window::screenshotDue() const {
    // The small tolerance absorbs rounding in summed time: ten steps of 0.1 add up to just under
    // 1.0 and still meet a request for 1.0. takeScreenshots applies the same test, so a frame
    // drawn for a picture also takes it.
    return std::any_of(screenshots_.begin(), screenshots_.end(),
                       [&](const auto& s) { return !s.taken && runtime_.clock.unscaledTime + 1e-9 >= s.time; });
}

int Window::pendingScreenshots() const {
    return static_cast<int>(std::count_if(screenshots_.begin(), screenshots_.end(), [](const auto& s) { return !s.taken; }));
}

double Window::lastScreenshotTime() const {
    double last = -1.0;
    for (const auto& s : screenshots_)
        if (!s.taken) last = std::max(last, s.time);
    return last;
}

// All requests due in this frame share one read-back, made for the first of them.
void Window::takeScreenshots() {
    RgbImage image;
    bool captured = false;
    for (auto& s : screenshots_) {
        if (s.taken || runtime_.clock.unscaledTime + 1e-9 < s.time) continue;
        // Marked before the attempt, so a failed request is counted once and not tried again on
        // later frames.
        s.taken = true;
        if (!captured && !capture(image)) {
            log::error("could not read the frame back for " + s.file);
            ++failedScreenshots_;
            continue;
        }
        captured = true;
        std::string error;
        if (writePng(s.file, image, &error)) {
            log::info("screenshot " + s.file);
        } else {
            log::error("screenshot " + s.file + ": " + error);
            ++failedScreenshots_;
        }
    }
}

bool Window::capture(RgbImage& image) const {
    if (width_ <= 0 || height_ <= 0) return false;
    image.width = width_;
    image.height = height_;
    const std::size_t row = static_cast<std::size_t>(width_) * 3;
    // RGBA: the one read-back format that OpenGL ES promises.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * height_ * 4);
    // Clears errors left by earlier GL calls, so that the check after the read concerns the read
    // alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL's rows run bottom-up; PNG's top-down.
    image.pixels.resize(row * height_);
    for (int y = 0; y < height_; ++y) {
        // Flips the rows: with a height of 4, output row 0 comes from GL row 3 and output row 3
        // from GL row 0.
        const std::uint8_t* from = &rgba[static_cast<std::size_t>(height_ - 1 - y) * width_ * 4];
        std::uint8_t* to = &image.pixels[static_cast<std::size_t>(y) * row];
        // Copies three of each pixel's four bytes, dropping alpha.
        for (int x = 0; x < width_; ++x) std::memcpy(to + x * 3, from + x * 4, 3);
    }
    return true;
}

}  // namespace engine
