// The whole game played by the built-in player, headless, with every system on.
#include "app/game_session.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/store/key_value_store.h"
#include "helpers/heap_allocations.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

// A fresh save folder of its own, removed afterwards.
struct SaveFolder {
    fs::path path;
    explicit SaveFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("acre-bench-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~SaveFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The built-in player's progress lines would bury the figures.
struct QuietOutput {
    std::ostringstream sink;
    std::streambuf* old = std::cout.rdbuf(sink.rdbuf());
    ~QuietOutput() { std::cout.rdbuf(old); }
};

app::Options options(const fs::path& save) {
    app::Options o;
    o.headless = true;
    o.scene = "Tutorial";
    o.saveDir = save.string();
    o.seed = 1;
    return o;
}

void playSeconds(engine::Runtime& runtime, double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame); i < n; ++i) runtime.frame(kFrame);
}

// Simulated seconds of the first world per wall second, the player autoplaying from a fresh save.
void BM_AutoplayWorld(benchmark::State& state) {
    QuietOutput quiet;
    SaveFolder save("autoplay");
    auto o = options(save.path);
    o.autoplay = true;
    app::GameSession session(o);
    if (session.start()) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (auto _ : state) playSeconds(session.runtime(), 1.0);
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayWorld)->Unit(benchmark::kMillisecond);

// Heap allocations per frame in steady play, apart for the frames that save the store (frames
// that load a world are left out). The play is the built-in player's, recorded and replayed, so
// the player's own thinking is not counted. Counted on the thread that runs the frames: the
// store's checkpoint worker allocates on its own time.
void BM_SteadyPlayAllocations(benchmark::State& state) {
    QuietOutput quiet;
    SaveFolder recorded("recorded"), replayed("replayed");
    const fs::path script = recorded.path / "play.txt";
    constexpr double kWarmUp = 120.0, kPlay = 600.0;
    {
        auto o = options(recorded.path);
        o.autoplay = true;
        o.record = script.string();
        app::GameSession session(o);
        if (session.start()) {
            state.SkipWithError("the recording did not start");
            return;
        }
        playSeconds(session.runtime(), kWarmUp + kPlay + 1.0);
    }
    auto o = options(replayed.path);
    o.inputScript = script.string();
    app::GameSession session(o);
    if (session.start()) {
        state.SkipWithError("the replay did not start");
        return;
    }
    auto& runtime = session.runtime();
    const auto& store = runtime.services().get<engine::KeyValueStore>();
    playSeconds(runtime, kWarmUp);
    long plainFrames = 0, plainAllocations = 0, plainFramesAllocating = 0, savingFrames = 0, savingAllocations = 0,
         loadingFrames = 0;
    double worldStart = 0.0;
    for (auto _ : state) {
        if (runtime.clock.time > kWarmUp + kPlay) {
            state.SkipWithError("ran past the recorded play");
            break;
        }
        const engine::Scene* scene = runtime.scene();
        const long commits = store.commits();
        const long before = acre_test::heapAllocations();
        runtime.frame(kFrame);
        const long allocations = acre_test::heapAllocations() - before;
        // Loading a world and its first seconds (its parts starting up) are no steady play.
        if (runtime.scene() != scene) worldStart = runtime.clock.time;
        if (!scene || runtime.clock.time - worldStart < 2.0 || scene->name() == "Loading" ||
            scene->name() == "SplashScene") {
            ++loadingFrames;
        } else if (store.commits() != commits) {
            ++savingFrames;
            savingAllocations += allocations;
        } else {
            ++plainFrames;
            plainAllocations += allocations;
            plainFramesAllocating += allocations > 0 ? 1 : 0;
        }
    }
    auto mean = [](long sum, long n) { return n > 0 ? static_cast<double>(sum) / static_cast<double>(n) : 0.0; };
    state.counters["allocs_per_plain_frame"] = mean(plainAllocations, plainFrames);
    state.counters["plain_frames_allocating"] = static_cast<double>(plainFramesAllocating);
    state.counters["allocs_per_saving_frame"] = mean(savingAllocations, savingFrames);
    state.counters["saving_frames"] = static_cast<double>(savingFrames);
    state.counters["loading_frames"] = static_cast<double>(loadingFrames);
    if (!acre_test::heapAllocationsCounted()) state.SetLabel("allocations not counted here");
}
// One frame per iteration, over a stretch of play the recording covers.
BENCHMARK(BM_SteadyPlayAllocations)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
