// Raising and changing a class-wide event, beside boost::signals2 with the same handlers.
#include "engine/core/event.h"

#include <benchmark/benchmark.h>
#include <boost/signals2.hpp>

#include <vector>

namespace {

// The handler does next to nothing, so the time measured is nearly all the cost of reaching it.
struct Counter {
    long calls = 0;
    void hit() { ++calls; }
};

// Time per handler call, shown beside the time per raise.
void reportPerHandler(benchmark::State& state, std::size_t handlers) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(handlers));
    // The rate flag multiplies the handlers by the iterations and divides by the time, and the
    // invert flag turns that into seconds per call. With 10 handlers, 1,000 raises in 20
    // microseconds give 2 ns.
    state.counters["per_handler"] = benchmark::Counter(static_cast<double>(handlers),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

void BM_EventRaise(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    // Sized once and never grown, because the event is given the address of each element and a
    // reallocation would leave those pointers dangling.
    std::vector<Counter> counters(n);
    engine::Event<void()> event;
    for (auto& c : counters) event.add<&Counter::hit>(&c);
    for (auto _ : state) {
        event.raise();
        // Makes the compiler treat the counts as read here, so it can't fold the increments of
        // several raises into one.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.data());
    reportPerHandler(state, n);
}
BENCHMARK(BM_EventRaise)->Arg(10)->Arg(5000);

void BM_Signals2Raise(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Counter> counters(n);
    boost::signals2::signal<void()> signal;
    // Captures a pointer, so the call counts in the vector's element and not in a copy.
    for (auto& c : counters) signal.connect([p = &c] { p->hit(); });
    for (auto _ : state) {
        signal();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.data());
    reportPerHandler(state, n);
}
BENCHMARK(BM_Signals2Raise)->Arg(10)->Arg(5000);

// One add and one remove of a handler on a list that already holds N.
void BM_EventAddRemove(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Counter> counters(n);
    Counter extra;
    engine::Event<void()> event;
    for (auto& c : counters) event.add<&Counter::hit>(&c);
    for (auto _ : state) {
        // The list goes from N to N + 1 and back, so each iteration starts at the same length.
        event.add<&Counter::hit>(&extra);
        event.remove<&Counter::hit>(&extra);
        benchmark::ClobberMemory();
    }
    // If add and remove did not cancel out, later iterations would have timed a longer list, so
    // the result is rejected.
    if (event.size() != n) state.SkipWithError("the list did not return to its size");
}
BENCHMARK(BM_EventAddRemove)->Arg(10)->Arg(5000);

void BM_Signals2AddRemove(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Counter> counters(n);
    Counter extra;
    boost::signals2::signal<void()> signal;
    for (auto& c : counters) signal.connect([p = &c] { p->hit(); });
    for (auto _ : state) {
        // The connection is kept as the handle for removal, since lambdas can't be compared to
        // find the slot again.
        boost::signals2::connection link = signal.connect([p = &extra] { p->hit(); });
        link.disconnect();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Signals2AddRemove)->Arg(10)->Arg(5000);

}  // namespace
