// Building the spawn pools of a world, and flying pooled items without touching the heap.
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/store/key_value_store.h"
#include "game/core/game_controller_script.h"
#include "game/core/update_script.h"
#include "game/economy/collected_item_move_script.h"
#include "game/economy/particle_script.h"
#include "game/economy/pooling_script.h"
#include "game/economy/resource_data.h"
#include "game/economy/resources_data_script.h"
#include "game/presentation/audio_source_script.h"
#include "game/stations/convert_item_move_script.h"
#include "helpers/heap_allocations.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kResources = 6;
// A flight group comes to 13 objects: the group, 4 items and 4 x 2 path points.
constexpr int kItemsPerFlight = 4;
constexpr int kPointsPerPath = 2;

// Six resources with the default pool sizes, three of them with converted items, templates
// shaped like the game's: a flight group of four items with four two-point paths, a spent
// item, a hit effect, a food item with a solid and a pick-up collider, a grab effect, an apple.
struct PoolBenchWorld {
    // Declared first and so destroyed last: the templates scene is built on this runtime and must
    // go before it.
    engine::Runtime runtime;
    std::filesystem::path storePath;
    // Held through unique_ptr in these three vectors so that the addresses stay put as the vectors
    // grow; the scenes and the pool data keep raw pointers to them.
    std::vector<std::unique_ptr<game::PoolingData>> pooling;
    std::vector<std::unique_ptr<game::ConvertResource>> converting;
    std::vector<std::unique_ptr<game::ResourceData>> catalogue;
    std::unique_ptr<engine::Scene> templates;  // never active, as prefab templates are
    // Points into the loaded world. Each build sets it again, and it must not be used once that
    // scene is unloaded.
    engine::SceneObject* collect = nullptr;
    int loads = 0;

    PoolBenchWorld() {
        // The process id keeps benchmark runs going on at the same time out of each other's store.
        storePath = std::filesystem::temp_directory_path() / ("acre-pools-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(storePath);
        runtime.services().emplace<engine::KeyValueStore>(storePath / "save.sqlite");
        templates = std::make_unique<engine::Scene>(runtime, "Templates");
        for (int r = 0; r < kResources; ++r) {
            auto p = std::make_unique<game::PoolingData>();
            p->ParticleObject = &flight(r);
            auto& spent = templates->createObject("Spent");
            auto& move = spent.addComponent<game::CollectedItemMoveScript>();
            move.ResourceID = r;
            move.RotateValue = {0.0f, 4.0f, 0.0f};
            p->CollectedItemObject = &spent;
            p->HitEffectParticle = &templates->createObject("Hit");
            // Resources 1, 3 and 5 get converted items; 0, 2 and 4 leave convertResource as it was
            // constructed.
            if (r % 2 == 1) {
                auto c = std::make_unique<game::ConvertResource>();
                c->ConvertResourcesObject = &food(r);
                c->GrabbingItem = &templates->createObject("Grab");
                // The raw pointer is taken before the move on the next line, which leaves c empty.
                p->convertResource = c.get();
                converting.push_back(std::move(c));
            }
            pooling.push_back(std::move(p));
            auto d = std::make_unique<game::ResourceData>();
            d->ResourceCollectSound = {engine::ClipLibrary::shared().find("collect")};
            catalogue.push_back(std::move(d));
        }
        // Loading this scene is how a world gets unloaded, both between timed starts and in the
        // destructor.
        runtime.registerScene("Empty", [](engine::Scene& s) { s.createObject("Nothing"); });
        runtime.registerScene("World", [this](engine::Scene& s) { build(s); });
    }
    ~PoolBenchWorld() {
        // Unloads the world while the templates, pool data and catalogue its components point to
        // still exist; the members are destroyed only after this body.
        runtime.loadSceneNow("Empty");
        std::error_code ec;
        std::filesystem::remove_all(storePath, ec);
    }

    // Builds one group in the templates scene and returns a reference that the scene owns. Each
    // pass of the outer loop adds one item and one path, so MoveObject[i] and targets[i] belong
    // together.
    engine::SceneObject& flight(int r) {
        auto& group = templates->createObject("Flight");
        auto& ps = group.addComponent<game::ParticleScript>();
        ps.ResourceID = r;
        ps.MoveSpeed = 6.0f;
        ps.FinalTargetMoveSpeed = 9.0f;
        for (int i = 0; i < kItemsPerFlight; ++i) {
            ps.MoveObject.push_back(&templates->createObject("Item" + std::to_string(i), &group));
            game::Targets path;
            for (int k = 0; k < kPointsPerPath; ++k) {
                auto& point = templates->createObject("Point", &group);
                // The items' paths lie side by side, from x = -1.5 for item 0 to 1.5 for item 3.
                // Each one rises from (x, 1, 0) to (x, 2, 0.4).
                point.localPosition = {static_cast<float>(i) - 1.5f, 1.0f + static_cast<float>(k), 0.4f * k};
                path.targetsposition.emplace_back(&point, 0.0f);
            }
            ps.targets.push_back(std::move(path));
        }
        return group;
    }

    // Makes the food template with two colliders: a solid one on the item itself and a trigger on
    // a child object. The move script holds pointers to both.
    engine::SceneObject& food(int r) {
        auto& item = templates->createObject("Food");
        auto& move = item.addComponent<game::ConvertItemMoveScript>();
        move.ResourceID = r;
        auto& solid = item.addComponent<engine::BoxCollider>();
        solid.size = glm::vec3(0.4f);
        move.boxcollider = &solid;
        auto& pick = templates->createObject("Pick", &item);
        pick.tag = "CollectFood";
        auto& trigger = pick.addComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
        // The trigger has to follow the item as it moves, as its child object does.
        trigger.movesWithObject = true;
        move.boxcolliderTrigger = &trigger;
        return item;
    }

    // Runs at every load of "World" and makes all the scene's objects anew, while the templates,
    // pool data and catalogue are shared by every load and outlive each one.
    void build(engine::Scene& s) {
        s.createObject("Driver").addComponent<game::UpdateScript>();
        auto& player = s.createObject("Player");
        collect = &s.createObject("Collect", &player);
        collect->localPosition = {0.0f, 1.0f, 0.0f};
        s.createObject("Controller").addComponent<game::GameControllerScript>().ParticleTargetPosition = collect;
        auto& sounds = s.createObject("Sounds");
        auto& router = sounds.addComponent<game::AudioSourceScript>();
        for (int i = 0; i < 3; ++i) {
            router.ResourcesCollectAudioSource.push_back(&s.createObject("C", &sounds).addComponent<engine::AudioSource>());
            router.ResourcesUseAudioSource.push_back(&s.createObject("U", &sounds).addComponent<engine::AudioSource>());
        }
        auto& data = s.createObject("Catalogue").addComponent<game::ResourcesDataScript>();
        // Added in resource order, so the position in this list equals the ResourceID set on the
        // templates. The pool entries below keep the same order.
        for (auto& d : catalogue) data.resourceData.push_back({"r", d.get()});
        data.TotalSpawn = 0;  // pop-ups are not pools

        auto& poolsObject = s.createObject("Pools");
        auto& pools = poolsObject.addComponent<game::PoolingScript>();
        for (int r = 0; r < kResources; ++r) {
            auto& parent = s.createObject("Parent", &poolsObject);
            // Puts the pool parents 8 units apart and 30 below the origin, so resource 5 has its
            // parent at (40, -30, 0).
            parent.localPosition = {8.0f * static_cast<float>(r), -30.0f, 0.0f};
            pools.tempspawneffectdatastore.push_back({"r", &parent, pooling[static_cast<std::size_t>(r)].get()});
        }
        pools.AppleObject = &templates->createObject("Apple");
        pools.AppleSpawnParent = &poolsObject;
    }
};

// Times only the load of "World". The clock is stopped while the old world is unloaded and while
// the objects are counted, and the count reported is that of the last load.
void BM_WorldStartPools(benchmark::State& state) {
    PoolBenchWorld w;
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.runtime.loadSceneNow("Empty");  // the previous world's unload is not part of a start
        state.ResumeTiming();
        w.runtime.loadSceneNow("World");
        state.PauseTiming();
        objects = w.runtime.scene()->objectCount();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_WorldStartPools)->Unit(benchmark::kMillisecond);

// 1,000 hand-outs (flight groups, spent items, hit effects and apples) flown for 600 physics
// steps. Food items are left out: enabling their pick-up collider registers it with the
// physics engine, which allocates there.
void BM_PooledFlightsAllocate(benchmark::State& state) {
    PoolBenchWorld w;
    w.runtime.loadSceneNow("World");
    // Stays valid for the whole benchmark because no other scene is loaded until the world is
    // destroyed.
    engine::Scene& s = *w.runtime.scene();
    std::vector<engine::SceneObject*> places, path;
    for (int i = 0; i < 8; ++i) {
        auto& p = s.createObject("Place");
        p.localPosition = {2.0f * static_cast<float>(i), 0.0f, 4.0f};
        places.push_back(&p);
    }
    // One path, through x = 0, 6 and 10, is built ahead and passed to every spent item, so the
    // rounds don't build a vector of their own.
    path = {places[0], places[3], places[5]};
    auto round = [&] {
        for (int k = 0; k < 1000; ++k) {
            // Resource, place and kind come from separate remainders of k: 13 gives resource 1,
            // place 5 and a hit effect. A round raises 300 flight groups, 100 hit effects, 100
            // apples and 500 spent items.
            const int r = k % kResources;
            engine::SceneObject* at = places[static_cast<std::size_t>(k) % places.size()];
            switch (k % 10) {
                case 0: case 1: case 2: game::PoolingScript::ParticleSpawnFunction.raise(r, at); break;
                case 3: game::PoolingScript::HitParticleSpawnFunction.raise(r, at); break;
                case 4: game::PoolingScript::AppleSpawnFunction.raise(at); break;
                default: game::PoolingScript::CollectItemSpawnFunction.raise(r, w.collect, path); break;
            }
        }
        // Each frame advances the clock by exactly one physics step, so 600 frames make the 600
        // steps.
        for (int i = 0; i < 600; ++i) w.runtime.frame(engine::Clock::kPhysicsStep);
    };
    // Two rounds show every flight-group copy once (50 of each resource's 100 per round); a
    // copy's first show fills its paths for good, which is the only allocation a flight makes.
    round();
    round();
    // Without a working count the zero check below would prove nothing, so the run ends as an
    // error instead of reporting a figure.
    if (!acre_test::heapAllocationsCounted()) {
        state.SkipWithError("allocations are not counted under a sanitizer");
        return;
    }
    long allocations = 0;
    for (auto _ : state) {
        // Read right before the round, so the warm-up rounds and the set-up are left out of the
        // difference.
        const long before = acre_test::heapAllocations();
        round();
        allocations = acre_test::heapAllocations() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    // Turns the benchmark into a check: a single allocation marks the run as failed, however fast
    // it was.
    if (allocations != 0) state.SkipWithError("pooled flights allocated on the heap");
}
// The count is fixed because one iteration is already 1,000 hand-outs and 600 frames; left alone,
// the library would pick its own number and repeat the run to find it.
BENCHMARK(BM_PooledFlightsAllocate)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
