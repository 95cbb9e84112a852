#pragma once

namespace app {

// Everything content can name, before any content is read: game::registerAll, then the app's own
// developer components. Every entry point (the game, the tests, the benchmarks, the fuzzers) calls
// it first; later calls do nothing.
void registerAll();

}  // namespace app
