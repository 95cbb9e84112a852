#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <string>

namespace {

// A showcase-like world of 400 objects of 12 kinds, seen from a game's camera.
void buildWorld(engine::Scene& s) {
    auto& cam = s.createObject("Main Camera");
    cam.localPosition = {0, 16, -14};
    cam.localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    cam.addComponent<engine::Camera>();
    struct Kind {
        const char* mesh;
        const char* material;
        int variant;
        int count;
    };
    const Kind kinds[] = {{"ground", "grass", 0, 24}, {"ground", "path", 0, 8}, {"tree", "", 2, 60},
                          {"fruit_tree", "", 4, 20}, {"rock", "", 0, 40}, {"metal", "", 0, 24},
                          {"player", "", 0, 1}, {"boar", "", 0, 20}, {"helper", "", 0, 11},
                          {"bush", "", 0, 60}, {"log", "", 0, 60}, {"building", "", 1, 12},
                          {"wall_stone", "", 0, 60}};
    int n = 0;
    for (const auto& k : kinds)
        for (int i = 0; i < k.count; ++i, ++n) {
            auto& o = s.createObject(k.mesh);
            const bool ground = std::string(k.mesh) == "ground";
            o.localPosition = ground ? glm::vec3((i % 4) * 8.0f - 12.0f, 0, (i / 4) * 8.0f - 12.0f)
                                     : glm::vec3(((n * 37) % 26) - 13.0f, 0, ((n * 53) % 30) - 8.0f);
            if (ground) o.localScale = {8, 1, 8};
            o.localRotation = glm::angleAxis(glm::radians(n * 47.0f), glm::vec3(0, 1, 0));
            auto& mr = o.addComponent<engine::MeshRenderer>();
            mr.mesh = k.mesh;
            mr.material = k.material;
            mr.variant = k.variant;
            if (std::string(k.mesh) == "player") {
                mr.held = "axe";
                mr.silhouette = {0.25f, 0.55f, 1.0f, 0.6f};  // as the game's, seen through what hides it
            }
        }
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Frames of that world through the real window and renderer, each finished on the GPU so that
// its whole cost is counted. `panning` moves the camera every frame, as while the player walks:
// culling and the sky are worked out afresh (the instance lists keep their order, so they are
// not sent again).
void renderFrames(benchmark::State& state, bool panning) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Runtime runtime;
    runtime.services().emplace<engine::Screen>().resize(1280, 720);
    engine::WindowSettings settings;
    settings.headless = true;
    settings.width = 1280;
    settings.height = 720;
    auto& window = runtime.services().emplace<engine::Window>(runtime, settings);
    runtime.registerScene("Bench", buildWorld);
    runtime.loadSceneNow("Bench");
    engine::SceneObject* cam = runtime.scene()->find("Main Camera");
    runtime.frame(1.0 / 60.0);
    int n = 0;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        if (panning) cam->localPosition.x = std::sin(0.05f * static_cast<float>(++n)) * 2.0f;
        runtime.frame(1.0 / 60.0);
        glFinish();
    }
    // Every thread's time, the rasteriser's too: what a frame costs a machine of that many cores.
    state.counters["process_cpu_ms"] =
        1000.0 * (processCpuSeconds() - cpuBefore) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const auto& stats = window.renderer().stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["culled"] = stats.culled;
    state.counters["uploads"] = stats.uploads;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}

// The phone-class target is this frame at 60 fps on the software renderer with two cores:
//   LP_NUM_THREADS=2 taskset -c 2,3 build/bench/acre-bench --benchmark_filter=BM_RenderFrame
// (LP_NUM_THREADS gives Mesa's rasteriser two threads, taskset two cores for them and the game.)
// The blob shadows were the largest share past the meshes themselves: 368 fans of twelve thin
// triangles meeting in their middles; drawn as squares with the disc cut out in the shader they
// cost far less, with the picture the same to within one level. Interpolated fog was the next
// share: copies it cannot reach skip it, 2.6 ms less work a frame (the whole process's CPU time,
// 24.3 -> 21.7 ms, best of 14 runs at a machine load of about 30, where the two cores are shared
// and the wall time follows the CPU time), with the same pixels. A flush after the objects, meant
// to let the rasteriser start early, cost more than it gained: on two cores there is no idle core
// for it, and the second pass over the tiles is extra work; without it, 13.6 -> 11.8 ms (median
// of six runs of five on a quiet machine). process_cpu_ms, every thread's time, is the figure to
// compare while other work shares the machine: the wall time then swings by half or more.
// On a machine of two cores in all, pin to them: taskset -c 0,1.
void BM_RenderFrame(benchmark::State& state) { renderFrames(state, false); }
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFramePanning(benchmark::State& state) { renderFrames(state, true); }
BENCHMARK(BM_RenderFramePanning)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
