/*
 * Times two parts of the currency path: currencyConvert called by itself, and an addcurrency event
 * raised into a live scene. The second builds a small scene by hand, with a catalogue of one
 * resource, a HUD counter and a store on disk in a temporary directory. The event is class-wide,
 * so the loop raises it without touching the scene's objects, but the scene has to be loaded
 * first.
 */
#include "engine/core/runtime.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "game/core/game_controller_script.h"
#include "game/economy/resource_data.h"
#include "game/economy/resources_calculation_script.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"
#include "game/economy/save_resources_show_script.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_CurrencyConvert(benchmark::State& state) {
    float score = 1234567.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::ResourcesCalculationScript::currencyConvert(score));
        // A new argument each time keeps the compiler from working the call out once. Steps of 1.0
        // are exact here, since a float holds every whole number up to 16,777,216.
        score += 1.0f;
    }
}
BENCHMARK(BM_CurrencyConvert);

// One counted hit: addcurrency reads the count, writes it, saves the store and refreshes the
// HUD counter (text and scale pop), as every harvest does.
void BM_AddCurrencyEvent(benchmark::State& state) {
    // mkdtemp writes over the six X's in place, so the string must be writable, and each run gets
    // its own empty directory.
    std::string dir = "/tmp/acre-currency-bench-XXXXXX";
    if (!mkdtemp(dir.data())) std::abort();
    {
        // The inner block destroys the runtime, and the store it holds, before the directory is
        // deleted below.
        engine::Runtime runtime;
        runtime.services().emplace<engine::KeyValueStore>(std::filesystem::path(dir) / "bench.sqlite");
        game::ResourceData wood;
        wood.ResourcesSaveName = "Wood";
        runtime.registerScene("Bench", [&](engine::Scene& s) {
            s.createObject("GameManager").addComponent<game::GameControllerScript>().WordID = 1;
            auto& catalogue = s.createObject("Catalogue").addComponent<game::ResourcesDataScript>();
            catalogue.TotalSpawn = 0;
            catalogue.resourceData = {{"Wood", &wood}};
            auto& hud = s.createObject("Hud");
            hud.addComponent<engine::ScreenRect>();
            auto& parent = s.createObject("Counters", &hud).addComponent<engine::ScreenRect>();
            auto& counter = s.createObject("Counter", &hud);
            auto& show = counter.addComponent<game::SaveResourcesShowScript>();
            show.Icon = &counter.addComponent<engine::IconImage>();
            show.AmountText = &s.createObject("Amount", &counter).addComponent<engine::TextLabel>();
            auto& currency = s.createObject("Currency").addComponent<game::ResourcesCurrencyScript>();
            currency.resourcedatascript = &catalogue;
            currency.CurrencyShowObject = &counter;
            currency.SpawnParent = &parent;
        });
        runtime.loadSceneNow("Bench");
        // One frame ahead of the loop keeps the scene's first-frame work out of the timings.
        runtime.frame(1.0 / 60.0);
        int hits = 0;
        for (auto _ : state) {
            game::ResourcesCurrencyScript::addcurrency.raise(0, 1);
            // A frame now and then lets the pops finish, as play would.
            if (++hits % 16 == 0) runtime.frame(1.0 / 60.0);
        }
    }
    // With an error code, a failed delete is ignored instead of throwing out of the benchmark.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_AddCurrencyEvent)->Unit(benchmark::kMicrosecond);

}  // namespace
