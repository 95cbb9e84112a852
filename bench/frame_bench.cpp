// Whole frames of a world as the headless game plays them: the simulation, then the scene drawn
// through the real renderer and UI into the offscreen window, or (between two screenshots) only
// worked out.
#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void headlessFrames(benchmark::State& state, const std::string& scene, bool drawn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto save = std::filesystem::temp_directory_path() / ("acre-frame-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(save);
    {
        app::Options options;
        options.headless = true;
        options.saveDir = save.string();
        options.scene = scene;
        // A screenshot never reached opens the offscreen window.
        options.screenshots.push_back({(save / "never.png").string(), 1e9});
        auto previous = engine::log::setSink([](engine::log::Level, std::string_view) {});
        app::GameSession session(options);
        if (session.start()) {
            engine::log::setSink(std::move(previous));
            state.SkipWithError("the session did not start");
            return;
        }
        engine::Runtime& runtime = session.runtime();
        auto* window = runtime.services().find<engine::Window>();
        // A headless run draws only the frames it shoots, and works the others out.
        if (window) window->setDrawOnlyShots(!drawn);
        // Past the start-up steps and the first uploads.
        for (int i = 0; i < 60; ++i) runtime.frame(1.0 / 60.0);
        for (auto _ : state) {
            runtime.frame(1.0 / 60.0);
            glFinish();
        }
        engine::log::setSink(std::move(previous));
        if (window) {
            const auto& stats = window->renderer().stats();
            state.counters["draw_calls"] = stats.drawCalls;
            state.counters["instances"] = stats.instances;
        }
    }
    std::filesystem::remove_all(save);
}

void BM_HeadlessFrame(benchmark::State& state) { headlessFrames(state, "Tutorial", true); }
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frames between two screenshots of a headless run.
void BM_HeadlessFrameNotShot(benchmark::State& state) { headlessFrames(state, "Tutorial", false); }
BENCHMARK(BM_HeadlessFrameNotShot)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
