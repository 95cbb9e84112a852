// Synthesising the game's clips: the long loops (music, each world's ambience) are built when a
// world first plays them, so their cost is a pause at a world's start.
#include "engine/audio/synth_buffer.h"
#include "game/presentation/game_sounds.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_SynthesiseClip(benchmark::State& state, const std::string& name) {
    const engine::ClipRecipe* recipe = nullptr;
    for (const auto& r : game::gameSounds())
        if (r.name == name) recipe = &r;
    if (!recipe) {
        state.SkipWithError("no such clip");
        return;
    }
    for (auto _ : state) {
        engine::SynthBuffer buffer(recipe->seconds, 1, recipe->loops);
        recipe->draw(buffer);
        benchmark::DoNotOptimize(buffer.finish(recipe->peak));
    }
}

BENCHMARK_CAPTURE(BM_SynthesiseClip, music, std::string("music"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, ambience_meadow, std::string("ambience_meadow"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, ambience_highlands, std::string("ambience_highlands"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, hit_wood, std::string("hit_wood"))->Unit(benchmark::kMillisecond);

}  // namespace
