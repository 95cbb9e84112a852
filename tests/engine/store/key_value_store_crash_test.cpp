/*
 * Forks children that write a KeyValueStore and then exit without clean-up or die by SIGKILL, and
 * looks at what lasted in the file. Child and parent share no memory after the fork, so a value
 * seen on the other side has gone through the disk. The parent waits for each child to end before
 * it opens the store, so that two processes do not hold it at once.
 */
#include "engine/store/key_value_store.h"

#include "helpers/log_capture.h"
#include "helpers/sqlite_integrity.h"
#include "helpers/temp_folder.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using engine::KeyValueStore;
using acre_test::LogCapture;
using TempDir = acre_test::TempFolder;

class KeyValueStoreCrashTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = dir.path() / "save.sqlite";
};

TEST_F(KeyValueStoreCrashTest, ValuesSurviveAProcessRestart) {
    // The child leaves without destructors, so only its explicit save can carry the values.
    const int status = store_test::runChild([&] {
        KeyValueStore store(file);
        store.setInt("level", 3);
        store.setString("scene", "Farm");
        return store.save() ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    {
        KeyValueStore store(file);
        EXPECT_EQ(store.getInt("level"), 3);
        EXPECT_EQ(store.getString("scene"), "Farm");
        // No save follows: the destructor at the end of this block has to write the 4 that the
        // next child reads.
        store.setInt("level", 4);
    }
    const int reader = store_test::runChild([&] {
        KeyValueStore store(file);
        return store.getInt("level") == 4 && store.getString("scene") == "Farm" ? 0 : 1;
    });
    EXPECT_TRUE(WIFEXITED(reader) && WEXITSTATUS(reader) == 0);
}

TEST_F(KeyValueStoreCrashTest, CrashLosesOnlyUnsavedWrites) {
    const int status = store_test::runChild([&] {
        KeyValueStore store(file);
        store.setInt("a", 1);
        store.setString("s", "kept");
        if (!store.save()) return 1;
        store.setInt("a", 2);
        store.setInt("unsaved", 3);
        store.deleteKey("s");
        // SIGKILL cannot be caught, so neither the destructor nor a handler gets to save. An exit
        // with 1 or 2 instead would fail the WIFSIGNALED check.
        raise(SIGKILL);
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    KeyValueStore store(file);
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_EQ(store.getString("s"), "kept");
    EXPECT_FALSE(store.hasKey("unsaved"));
}

// Each save writes n=i together with v<i>=i, so a consistent file holds n=k and exactly v1..vk.
TEST_F(KeyValueStoreCrashTest, KillDuringSavesLeavesASavedPrefix) {
    int previous = 0;
    // The file stays between rounds: each child goes on from the n it finds, so k has to grow from
    // round to round.
    for (const int delayMs : {5, 60, 250}) {
        SCOPED_TRACE(delayMs);
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(started[0]);
            KeyValueStore store(file);
            int i = store.getInt("n");
            bool told = false;
            for (;;) {
                ++i;
                store.setInt("n", i);
                store.setInt("v" + std::to_string(i), i);
                // A failed save leaves as a normal exit with 3, which the parent can tell from its
                // own kill.
                if (!store.save()) _exit(3);
                if (!told) told = write(started[1], "x", 1) == 1;
            }
        }
        // With the parent's write end closed, a child that dies before its first save makes the
        // read return 0 instead of blocking for good.
        close(started[1]);
        char byte = 0;
        ASSERT_EQ(read(started[0], &byte, 1), 1);
        close(started[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;

        ASSERT_EQ(acre_test::integrityCheck(file), "ok");
        LogCapture log;
        KeyValueStore store(file);
        EXPECT_TRUE(log.errors().empty());
        const int k = store.getInt("n");
        EXPECT_GT(k, previous);
        int values = 0;
        for (const auto& [key, value] : store.entries()) {
            if (key == "n") continue;
            const int j = std::stoi(key.substr(1));
            EXPECT_EQ(std::get<int>(value), j) << key;
            EXPECT_TRUE(j >= 1 && j <= k) << key;
            ++values;
        }
        // Keys are unique and each j lies in 1..k, so a count of k means that none is missing: for
        // k = 3 only v1, v2 and v3 add up to 3.
        EXPECT_EQ(values, k);
        previous = k;
    }
}

}  // namespace
