#include "engine/store/key_value_store.h"
#include "helpers/acre_run.h"
#include "helpers/log_capture.h"
#include "helpers/sqlite_integrity.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Values that only ever go up in play: first-time markers, weapon levels, unlocks, freed
// helpers and harvestables gone for good.
bool neverGoesBack(const std::string& key) {
    for (const char* part : {"FirstTime", "WeaponLevel", "Unlock", "unlock", "Helper", " gone", " broken"})
        if (key.find(part) != std::string::npos) return true;
    return false;
}


// The autoplaying game, started from the splash on `saveDir` with its output in `log`.
pid_t startGame(const fs::path& saveDir, const fs::path& log, int seed) {
    return acre_test::spawnAcre({"--headless", "--autoplay", "--seed", std::to_string(seed), "--save-dir", saveDir.string()},
                                log);
}

// The game played on one save and killed at random moments again and again: after every kill
// the save is whole, nothing that only goes up went back, and the next run resumes in the
// stored scene.
TEST(AutoplayCrash, KilledAtRandomTheSaveStaysWholeAndPlayResumesWhereItWas) {
    acre_test::TempFolder dir;
    const fs::path save = dir / "save";
    const fs::path file = save / "acre-save.sqlite";
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> delayMs(0, 400);
    std::map<std::string, int> kept;  // the never-going-back values seen so far
    std::string storedScene = "Tutorial";
    int resumedChecks = 0;
    constexpr int kKills = 14;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path log = dir / ("run" + std::to_string(round) + ".txt");
        const pid_t pid = startGame(save, log, round + 1);
        ASSERT_GT(pid, 0);
        // Every other run is killed while it plays a world, the rest at any moment from the start.
        const bool inWorld = round % 2 == 0;
        for (int waited = 0; inWorld && waited < 20000; waited += 5) {
            if (acre_test::slurp(log).find(" playing ") != std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // A run may also end by itself: through every world (0), or given up when stuck (3); the
        // save must be whole either way.
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3)))
            << status;

        // The run started where the save said it would.
        const std::string out = acre_test::slurp(log);
        if (const auto at = out.find(" playing "); at != std::string::npos) {
            EXPECT_EQ(out.substr(at + 9, out.find(' ', at + 9) - at - 9), storedScene) << out;
            ++resumedChecks;
        } else {
            EXPECT_FALSE(inWorld) << "the run never got to a world";
        }
        if (!fs::exists(file)) continue;  // killed before the store was made
        ASSERT_EQ(acre_test::integrityCheck(file), "ok");
        acre_test::LogCapture quiet;
        engine::KeyValueStore store(file);
        EXPECT_TRUE(quiet.errors().empty());
        for (auto& [key, value] : kept) {
            EXPECT_TRUE(store.hasKey(key)) << key << " vanished";
            EXPECT_GE(store.getInt(key), value) << key << " went back";
        }
        for (const auto& [key, value] : store.entries())
            if (const int* i = std::get_if<int>(&value); i && neverGoesBack(key)) kept[key] = *i;
        if (store.hasKey("SceneName")) storedScene = store.getString("SceneName");
    }
    EXPECT_GE(resumedChecks, kKills / 2);
    EXPECT_FALSE(kept.empty()) << "some play was saved";
}

}  // namespace
