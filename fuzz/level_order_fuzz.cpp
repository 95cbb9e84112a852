// Feeds arbitrary stored level orders to the order reader and to a level list restoring from
// them. Input: one byte giving the number of levels (its value mod 8), then the stored text.
// Whatever the text, the reader gives a record that writes back to itself, and the list ends
// in an order of its own levels that is stored and builds one of them, saying so in short lines.

#include "app/register_all.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/store/key_value_store.h"
#include "game/save/game_data.h"
#include "game/save/level_info.h"
#include "game/save/level_manager.h"
#include "game/save/level_randomization.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Removes the store's files once the runtime (declared after it) has closed them.
struct StoreFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("acre-fuzz-order-" + std::to_string(getpid()));
    ~StoreFile() {
        std::error_code ec;
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + end, ec);
    }
};

struct Frame {
    StoreFile file;
    engine::Runtime runtime;
    engine::KeyValueStore* store = nullptr;
    int levels = 0;
    std::vector<game::LevelInfo*> setUp;

    Frame() {
        // What the text makes the game say is quoted in short: no line carries the stored text whole.
        engine::log::setSink([](engine::log::Level, std::string_view line) { check(line.size() < 300); });
        store = &runtime.services().emplace<engine::KeyValueStore>(file.path);
        runtime.registerScene("GamePlay", [this](engine::Scene& s) {
            s.createObject("GameData").addComponent<game::GameData>();
            auto& manager = s.createObject("LevelManager").addComponent<game::LevelManager>();
            setUp.clear();
            for (int i = 0; i < levels; ++i) {
                auto& t = s.createObject("Level" + std::to_string(i));
                t.setActive(false);
                setUp.push_back(&t.addComponent<game::LevelInfo>());
            }
            manager.Levels = setUp;
        });
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app::registerAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Frame frame;
    if (size == 0) return 0;
    const int levels = data[0] % 8;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::string problem;
    if (const auto read = game::LevelRandomization::fromJson(text, problem)) {
        std::string again;
        const auto back = game::LevelRandomization::fromJson(read->toJson(), again);
        check(back && *back == *read);
        if (read->isOrderOf(levels, problem)) {
            std::vector<std::int32_t> sorted = read->order;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < levels; ++i) check(sorted[static_cast<std::size_t>(i)] == i);
        }
    }

    frame.store->deleteAll();
    frame.store->setInt("GameVersion1", 1);
    frame.store->setString("LevelsRandomizationOrder", text);
    frame.levels = levels;
    frame.runtime.loadSceneNow("GamePlay");
    frame.runtime.frame(1.0 / 60.0);

    const auto* manager = game::LevelManager::instance;
    check(manager != nullptr);
    const auto stored = game::LevelRandomization::fromJson(frame.store->getString("LevelsRandomizationOrder"), problem);
    check(stored && stored->isOrderOf(levels, problem));
    check(manager->Levels.size() == frame.setUp.size());
    for (std::size_t i = 0; i < manager->Levels.size(); ++i)
        check(manager->Levels[i] == frame.setUp[static_cast<std::size_t>(stored->order[i])]);
    check((manager->CurrentLevel != nullptr) == (levels > 0));
    return 0;
}
