#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

engine::BoxCollider& box(engine::Scene& s, glm::vec3 at, glm::vec3 size, bool trigger = false) {
    engine::SceneObject& o = s.createObject("Box");
    o.localPosition = at;
    auto& b = o.addComponent<engine::BoxCollider>();
    b.size = size;
    b.isTrigger = trigger;
    return b;
}

// A 60 x 60 ground of 30 x 30 quads (1800 triangles) in two materials.
engine::TriangleMesh ground() {
    engine::TriangleMesh m;
    const int n = 30;
    const float cell = 2.0f, origin = -30.0f;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) m.vertices.push_back({origin + x * cell, 0.0f, origin + z * cell});
    std::vector<int> a, b;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const int i = z * (n + 1) + x;
            auto& list = (x < n / 2) ? a : b;
            list.insert(list.end(), {i, i + n + 1, i + n + 2, i, i + n + 2, i + 1});
        }
    m.addSubMesh("Grass", a);
    m.addSubMesh("Stone", b);
    return m;
}

struct BenchWorld {
    engine::Runtime runtime;
    std::vector<engine::CharacterController*> walkers;
    std::vector<glm::vec3> centres;
    float angle = 0.0f;

    BenchWorld() {
        runtime.registerScene("Bench", [this](engine::Scene& s) {
            s.createObject("Ground").addComponent<engine::MeshCollider>().mesh = ground();
            // 300 static boxes: trees and rocks in a 20 x 15 grid.
            for (int i = 0; i < 300; ++i)
                box(s, {-25.0f + (i % 20) * 2.6f, 0.75f, -20.0f + (i / 20) * 2.7f}, {0.8f, 1.5f, 0.8f});
            // 50 trigger volumes: plots and stations.
            for (int i = 0; i < 50; ++i)
                box(s, {-24.0f + (i % 10) * 5.2f, 1.0f, -18.0f + (i / 10) * 8.1f}, {2.0f, 2.0f, 2.0f}, true);
            for (int i = 0; i < 10; ++i) {
                engine::SceneObject& o = s.createObject("Walker");
                const glm::vec3 c(-20.0f + i * 4.3f, 0.0f, -10.0f + (i % 3) * 9.0f);
                o.localPosition = c + glm::vec3(3, 0, 0);
                auto& cc = o.addComponent<engine::CharacterController>();
                walkers.push_back(&cc);
                centres.push_back(c);
                // The player's reach trigger moves with it.
                engine::SceneObject& reach = s.createObject("Reach", &o);
                auto& r = reach.addComponent<engine::BoxCollider>();
                r.size = {2, 2, 2};
                r.isTrigger = true;
                r.movesWithObject = true;
            }
            for (int i = 0; i < 20; ++i) box(s, {-10.0f + i * 1.1f, 2.0f + (i % 4), 5.0f}, {0.4f, 0.4f, 0.4f})
                                              .object()
                                              .addComponent<engine::Rigidbody>();
        });
        runtime.loadSceneNow("Bench");
    }
    engine::PhysicsWorld& world() { return engine::PhysicsWorld::of(*runtime.scene()); }
    // Each walker goes round its own circle at 2 units a second.
    void moveWalkers() {
        angle += 0.02f * 2.0f / 3.0f;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const float a = angle + float(i);
            walkers[i]->Move(glm::vec3(-std::sin(a), 0.0f, std::cos(a)) * 0.04f);
        }
    }
};

// One fixed step of a world with 300 static boxes, a ground mesh, 50 trigger volumes, 10
// controllers walking (each with a reach trigger that moves with it) and 20 rigid bodies. The
// controllers' moves happen between steps, as in a frame, and are timed by BM_CharacterMove.
void BM_PhysicsStep(benchmark::State& state) {
    BenchWorld b;
    engine::PhysicsWorld& w = b.world();
    for (auto _ : state) {
        b.moveWalkers();
        const auto t0 = std::chrono::steady_clock::now();
        w.physicsStep(0.02);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["triggerPairs"] = double(w.triggerContactCount());
}
BENCHMARK(BM_PhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same with the bodies kept falling: each is thrown up again every 100 steps.
void BM_PhysicsStepBodiesAwake(benchmark::State& state) {
    BenchWorld b;
    engine::PhysicsWorld& w = b.world();
    std::vector<engine::Rigidbody*> bodies;
    b.runtime.scene()->forEachComponent<engine::Rigidbody>([&](engine::Rigidbody& r) { bodies.push_back(&r); });
    int step = 0;
    for (auto _ : state) {
        b.moveWalkers();
        if (++step % 100 == 0)
            for (auto* r : bodies) r->addForce({0, 300, 0});
        const auto t0 = std::chrono::steady_clock::now();
        w.physicsStep(0.02);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}
BENCHMARK(BM_PhysicsStepBodiesAwake)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One move of a walker going round a circle: arg 0 on open ground, arg 1 among the boxes
// (blocked most moves, so stepping and sliding every time).
void BM_CharacterMove(benchmark::State& state) {
    BenchWorld b;
    engine::CharacterController* cc = b.walkers[0];
    if (state.range(0) == 0) {
        engine::SceneObject& o = b.runtime.scene()->createObject("Open");
        o.localPosition = {27, 0, 27};
        cc = &o.addComponent<engine::CharacterController>();
    }
    float a = 0.0f;
    for (auto _ : state) {
        a += 0.013f;
        cc->Move(glm::vec3(-std::sin(a), 0.0f, std::cos(a)) * 0.04f);
    }
}
BENCHMARK(BM_CharacterMove)->Arg(0)->Arg(1);

void BM_Raycast(benchmark::State& state) {
    BenchWorld b;
    engine::PhysicsWorld& w = b.world();
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 20.0f ? -20.0f : x + 0.37f;
        benchmark::DoNotOptimize(w.raycast({x, 1.0f, 3.0f}, {0, -1, 0}, 100.0f));
    }
}
BENCHMARK(BM_Raycast);

}  // namespace
