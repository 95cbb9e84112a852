#include "app/register_all.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    // As the game does before it reads content.
    app::registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
