/*
 * Links the running game and the JavaScript of its browser page, in both directions. Calls towards
 * the page go through the EM_JS functions; calls from the page arrive at the extern "C" functions,
 * which reach the live WebPage through one file-wide pointer. Saves leave by writeOut, which draw
 * sets off by elapsed time and commit count, and appPaused and finished without waiting. A loaded
 * scene's name is held back until frameTook passes it on.
 */
#include "app/web/web_page.h"

#include "app/state_dump.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/screen.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_layout.h"

#include <emscripten.h>

#include <string>

namespace app {

namespace {

WebPage* instance = nullptr;

// The page's handlers (app/web/page/acre_page.js); absent ones are skipped.
EM_JS(void, pageReady, (), { if (Module.acreReady) Module.acreReady(); });
EM_JS(void, pageWriteOut, (), { if (Module.acreWriteOut) Module.acreWriteOut(); });
EM_JS(void, pageFrameTook, (double ms), { if (Module.acreFrameTook) Module.acreFrameTook(ms); });
// UTF8ToString makes a JavaScript string during the call, so the caller may clear its own text
// straight afterwards.
EM_JS(void, pageSceneShown, (const char* name), { if (Module.acreSceneShown) Module.acreSceneShown(UTF8ToString(name)); });
EM_JS(void, pageFinished, (int code), { if (Module.acreFinished) Module.acreFinished(code); });

constexpr double kWriteOutInterval = 1.0;  // seconds of wall time

}  // namespace

WebPage::WebPage(engine::Runtime& runtime) : runtime_(runtime) {
    // Set before pageReady, whose handler runs synchronously and may call straight back in, say
    // with acre_safe_area, which finds the page only through this pointer.
    instance = this;
    pageReady();
}

WebPage::~WebPage() {
    // A page made later has taken the pointer over and must keep it.
    if (instance == this) instance = nullptr;
}

WebPage* WebPage::current() { return instance; }

void WebPage::beginFrame() {
    auto* screen = runtime_.services().find<engine::Screen>();
    // A zero page size means none has been reported yet, and it would be the divisor below.
    if (!screen || pageSize_.x <= 0.0f || pageSize_.y <= 0.0f) return;
    // A 400 x 800 page on a 1200 x 2400 screen gives a scale of 3: a top inset of 50 becomes 150
    // pixels, and a bottom inset of 20 puts safeMax.y at 2340.
    const glm::vec2 scale = screen->size() / pageSize_;
    screen->safeMin = insetMin_ * scale;
    screen->safeMax = screen->size() - insetMax_ * scale;
}

void WebPage::draw() {
    const double now = emscripten_get_now() / 1000.0;
    if (now - lastWriteOut_ < kWriteOutInterval) return;
    auto* store = runtime_.services().find<engine::KeyValueStore>();
    // writtenCommits_ starts at -1, so even a count of 0 differs and leads to a first write-out.
    if (!store || store->commits() == writtenCommits_) return;
    writeOut();
}

void WebPage::appPaused(bool paused) {
    if (paused) writeOut();
}

void WebPage::writeOut() {
    auto* store = runtime_.services().find<engine::KeyValueStore>();
    if (!store) return;
    // Saved and folded into the main file, so the page's copy is one whole store.
    store->checkpoint();
    // Read after the checkpoint, so that a commit made by it would not set off another write-out.
    writtenCommits_ = store->commits();
    lastWriteOut_ = emscripten_get_now() / 1000.0;
    pageWriteOut();
}

void WebPage::setVisible(bool visible) { runtime_.setPaused(!visible); }

void WebPage::setSafeArea(glm::vec2 insetMin, glm::vec2 insetMax, glm::vec2 pageSize) {
    insetMin_ = insetMin;
    insetMax_ = insetMax;
    pageSize_ = pageSize;
    // Applies the new insets now instead of at the next frame.
    beginFrame();
}

// A second load before the frame ends replaces the name, so only the latest is reported.
void WebPage::sceneLoaded(engine::Scene& scene) { shownScene_ = scene.name(); }

void WebPage::frameTook(double milliseconds) {
    pageFrameTook(milliseconds);
    if (shownScene_.empty()) return;
    pageSceneShown(shownScene_.c_str());
    shownScene_.clear();
}

void WebPage::finished(int exitCode) {
    writeOut();
    reportExit(exitCode);
}

void WebPage::reportExit(int exitCode) { pageFinished(exitCode); }

}  // namespace app

// What the page calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void acre_page_visible(int visible) {
    if (auto* page = app::WebPage::current()) page->setVisible(visible != 0);
}

EMSCRIPTEN_KEEPALIVE void acre_safe_area(float left, float top, float right, float bottom, float width, float height) {
    if (auto* page = app::WebPage::current()) page->setSafeArea({left, top}, {right, bottom}, {width, height});
}

// The state as --dump-state writes it, as JSON text (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* acre_state() {
    static std::string text;
    auto* page = app::WebPage::current();
    // The replace handler puts a substitute character for invalid UTF-8, where the default would
    // throw.
    text = page ? app::stateDump(page->runtime()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                : std::string("null");
    return text.c_str();
}

// The screen rectangle (pixels, top-left origin) of the UI object at a path or name, as JSON
// {"min":[x,y],"max":[x,y]}; null when it is not laid out.
EMSCRIPTEN_KEEPALIVE const char* acre_ui_rect(const char* path) {
    static std::string text;
    // The answer for every early way out: no page, scene, screen or object, or an object without a
    // layout node.
    text = "null";
    auto* page = app::WebPage::current();
    engine::Scene* scene = page ? page->runtime().scene() : nullptr;
    auto* screen = page ? page->runtime().services().find<engine::Screen>() : nullptr;
    engine::SceneObject* object = scene ? scene->find(path) : nullptr;
    if (!object || !screen) return text.c_str();
    engine::UiLayout layout;
    layout.compute(*scene, *screen);
    if (const auto* node = layout.find(*object)) {
        const glm::vec2 lo = node->pixelMin(), hi = node->pixelMax();
        text = nlohmann::json{{"min", {lo.x, lo.y}}, {"max", {hi.x, hi.y}}}.dump();
    }
    return text.c_str();
}

}  // extern "C"
