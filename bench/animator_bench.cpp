#include "engine/animation/animator.h"
#include "engine/animation/animator_library.h"
#include "engine/core/runtime.h"
#include "helpers/test_world.h"

#include <benchmark/benchmark.h>

namespace {

// Receives the player's clip events so they cost what a real delivery costs.
class EventSink : public engine::Component {
public:
    bool onMessage(std::string_view, int) override { return true; }
};

// One frame of N animators playing the player's run and swing, clip events included.
void BM_AnimatorFrame(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.services().emplace<engine::AnimatorLibrary>(acre_test::gameAnimators());
    const int count = static_cast<int>(state.range(0));
    runtime.registerScene("Bench", [count](engine::Scene& s) {
        for (int i = 0; i < count; ++i) {
            auto& o = s.createObject("Character" + std::to_string(i));
            auto& a = o.addComponent<engine::Animator>();
            a.controller = "Player";
            o.addComponent<EventSink>();
        }
    });
    runtime.loadSceneNow("Bench");
    runtime.scene()->forEachComponent<engine::Animator>([](engine::Animator& a) {
        a.play("Run");
        a.setLayerWeight(1, 1.0f);
        a.play("Cut_Wool", 1);
    });
    for (auto _ : state) runtime.frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimatorFrame)->Arg(1)->Arg(50)->Arg(500);

}  // namespace
