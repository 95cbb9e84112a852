#include "app/game_session.h"
#include "app/options.h"
#include "app/register_all.h"
#include "app/web/web_page.h"

#include <emscripten.h>

#include <memory>

namespace {

std::unique_ptr<app::GameSession> session;

// One animation frame of the browser. A headless run (no window: the built-in player or a script
// played as fast as it goes) plays frames for a slice of each animation frame so the page stays live.
void animationFrame() {
    const double started = emscripten_get_now();
    auto* page = app::WebPage::current();
    bool going = session->step();
    if (going && session->headless())
        while (going && emscripten_get_now() - started < 12.0) going = session->step();
    page->frameTook(emscripten_get_now() - started);
    if (going) return;
    emscripten_cancel_main_loop();
    page->finished(session->end());
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything reads content: the classes, models, sounds and pictures it may name.
    app::registerAll();
    app::Options options;
    if (auto exitCode = app::parseOptions(argc, argv, options)) {
        app::WebPage::reportExit(*exitCode);
        return *exitCode;
    }
    // WebGL 2 is OpenGL ES 3.0.
    options.gles = true;
    session = std::make_unique<app::GameSession>(options);
    session->runtime().services().emplace<app::WebPage>(session->runtime());
    if (const auto failed = session->begin()) {
        app::WebPage::current()->finished(*failed);
        return *failed;
    }
    emscripten_set_main_loop(animationFrame, 0, false);
    return 0;
}
