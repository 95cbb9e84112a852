#include "app/game_session.h"

#include "app/builtin_scenes.h"
#include "app/save_folder.h"
#include "app/state_dump.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

namespace app {

GameSession::GameSession(Options options) : options_(std::move(options)) {
    runtime_.random.seed(options_.seed);
    saveDir_ = saveFolder(options_.saveDir);
    runtime_.services().emplace<engine::KeyValueStore>(saveDir_ / "acre-save.sqlite");
    registerBuiltinScenes(runtime_);
}

GameSession::~GameSession() = default;

bool GameSession::finished() const {
    const auto& clock = runtime_.clock;
    if (runtime_.quitRequested()) return true;
    if (options_.frames) return static_cast<std::int64_t>(clock.frameCount) >= *options_.frames;
    // Unscaled, so a paused time scale cannot keep a timed run going forever.
    if (options_.seconds) return clock.unscaledTime + 1e-9 >= *options_.seconds;
    return false;
}

int GameSession::run() {
    runtime_.loadSceneNow(options_.scene.empty() ? "Tutorial" : options_.scene);
    if (options_.headless) {
        if (!options_.seconds && !options_.frames) options_.seconds = 10.0;
        while (!finished()) runtime_.frame(options_.frameTime);
    } else {
        using clock = std::chrono::steady_clock;
        auto last = clock::now();
        while (!finished()) {
            const auto now = clock::now();
            runtime_.frame(std::chrono::duration<double>(now - last).count());
            last = now;
            std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
        }
    }
    if (auto* store = runtime_.services().find<engine::KeyValueStore>()) store->save();
    writeStateDump();
    return 0;
}

void GameSession::writeStateDump() const {
    if (options_.dumpState.empty()) return;
    std::ofstream out(options_.dumpState);
    out << stateDump(runtime_).dump(2) << "\n";
    if (!out) engine::log::error("could not write the state to " + options_.dumpState);
}

}  // namespace app
