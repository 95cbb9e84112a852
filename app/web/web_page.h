#pragma once

#include "engine/core/process_service.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class Runtime;
}

namespace app {

// The game's side of the page it runs in (app/web/page/): the page's visibility, its safe-area
// insets and the writing out of the store to the page's storage (IndexedDB), which the page does
// when asked. One exists while the game runs in a browser.
class WebPage : public engine::ProcessService {
public:
    explicit WebPage(engine::Runtime& runtime);
    ~WebPage() override;
    static WebPage* current();

    // After the window, which resets the safe area whenever the screen changes size.
    Phase framePhase() const override { return Phase::Platform; }
    void beginFrame() override;
    // A save since the last write-out is written out at most once a second.
    void draw() override;
    void sceneLoaded(engine::Scene& scene) override;
    // Hidden or closed: the store was saved and checkpointed; out it goes at once.
    void appPaused(bool paused) override;

    void setVisible(bool visible);
    // Insets in CSS pixels of a page of the given CSS size; the screen's pixels may be more.
    void setSafeArea(glm::vec2 insetMin, glm::vec2 insetMax, glm::vec2 pageSize);
    // Main-thread time the last frame took, for the page's frame counter; the page also hears of
    // each scene's first frame.
    void frameTook(double milliseconds);
    // The run is over: the store goes out one last time, and the page hears the exit code.
    void finished(int exitCode);
    static void reportExit(int exitCode);
    engine::Runtime& runtime() { return runtime_; }

private:
    void writeOut();

    engine::Runtime& runtime_;
    glm::vec2 insetMin_{0.0f}, insetMax_{0.0f}, pageSize_{0.0f};
    std::string shownScene_;  // loaded, its first frame not yet over
    long writtenCommits_ = -1;
    double lastWriteOut_ = 0.0;
};

}  // namespace app
