/*
 * Drives KeyValueStore through its public calls and checks the outcome from outside: the size and
 * bytes of the main file and its log, the captured messages, and what another store reads from the
 * same path. Several tests write in an inner block, so that the destructor's save and close come
 * before the file is looked at. The tests that run through a table of damages empty the folder
 * before each case, because files left by one case would change the next. Where the folder, log or
 * file is unusable, they check both the error and the values the store still serves.
 */
#include "engine/store/key_value_store.h"

#include "engine/core/runtime.h"

#include "helpers/log_capture.h"
#include "helpers/stored_int.h"
#include "helpers/temp_folder.h"
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <climits>
#include <functional>
#include <random>
#include <thread>

namespace {

using engine::KeyValueStore;
using acre_test::LogCapture;
using TempDir = acre_test::TempFolder;
using Entries = std::map<std::string, KeyValueStore::Value, std::less<>>;

class KeyValueStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = dir.path() / "save.sqlite";
    // SQLite names the write-ahead log after the database with -wal appended, so this has to
    // follow the name in file.
    std::filesystem::path wal = dir.path() / "save.sqlite-wal";
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
    // The quote would end an SQL literal, so this text comes back unchanged only if it is never
    // pasted into a statement as it stands.
    const std::string awkward = "it's \"quoted\"'); DROP TABLE kv; --";
    const std::string longText(20000, 'x');
    {
        KeyValueStore store(file);
        EXPECT_TRUE(store.persistent());
        store.setInt("zero", 0);
        store.setInt("min", INT_MIN);
        store.setInt("max", INT_MAX);
        store.setString("empty", "");
        store.setString("awkward", awkward);
        store.setString("long", longText);
        store.setString("unicode", "Gr\xc3\xbc\xc3\x9f \xe2\x9c\x93");
        store.setInt("retyped", 7);
        store.setInt("gone", 1);
        EXPECT_TRUE(store.save());
        // These changes come after a save, so a stored row has to change its type and another has
        // to vanish, not just values in memory.
        store.setString("retyped", "7");
        store.deleteKey("gone");
        store.setInt("unsaved", 42);  // the destructor saves it
    }
    KeyValueStore store(file);
    // The whole map is compared, so a row left over fails the test just as a missing one does.
    const Entries expected = {{"awkward", awkward},      {"empty", std::string()},
                              {"long", longText},        {"max", INT_MAX},
                              {"min", INT_MIN},          {"retyped", std::string("7")},
                              {"unicode", std::string("Gr\xc3\xbc\xc3\x9f \xe2\x9c\x93")},
                              {"unsaved", 42},           {"zero", 0}};
    EXPECT_EQ(store.entries(), expected);
    EXPECT_FALSE(store.hasKey("gone"));
    // The other type reads as the default.
    EXPECT_EQ(store.getInt("retyped", -1), -1);
    EXPECT_EQ(store.getString("max", "none"), "none");
    EXPECT_EQ(store.getString("awkward"), awkward);
}

TEST_F(KeyValueStoreTest, DeleteAllEmptiesTheFile) {
    {
        KeyValueStore store(file);
        for (int i = 0; i < 20; ++i) store.setInt("k" + std::to_string(i), i);
        store.save();
        // The twenty rows are committed by now, so the clear has to reach the file and not only
        // the values in memory.
        store.deleteAll();
        store.setInt("k3", 3);  // same value as before the clear, still must survive it
        store.setString("after", "yes");
        EXPECT_TRUE(store.save());
    }
    KeyValueStore store(file);
    EXPECT_EQ(store.entries(), (Entries{{"after", std::string("yes")}, {"k3", 3}}));
}

TEST_F(KeyValueStoreTest, EqualWritesAndEmptySavesWriteNothing) {
    KeyValueStore store(file);
    store.setInt("a", 1);
    store.setString("s", "x");
    ASSERT_TRUE(store.save());

    // Each action ends with the contents of the last commit. A store that merely noted that a
    // setter had been called would fail here: a goes from 1 to 2 and back to 1, and that must
    // count as no change.
    const std::vector<std::pair<const char*, std::function<void()>>> noChange = {
        {"nothing", [] {}},
        {"same int", [&] { store.setInt("a", 1); }},
        {"same string", [&] { store.setString("s", "x"); }},
        {"changed and changed back", [&] { store.setInt("a", 2); store.setInt("a", 1); }},
        {"deleted and restored", [&] { store.deleteKey("s"); store.setString("s", "x"); }},
        {"missing key deleted", [&] { store.deleteKey("missing"); }},
        {"added and deleted", [&] { store.setInt("new", 5); store.deleteKey("new"); }},
    };
    // There are two witnesses: the store's own count of commits, and the size of the log on disk,
    // which a commit in this mode would add to.
    const long commits = store.commits();
    for (const auto& [name, action] : noChange) {
        SCOPED_TRACE(name);
        const auto before = store_test::sizeOrZero(wal);
        action();
        EXPECT_TRUE(store.save());
        EXPECT_EQ(store_test::sizeOrZero(wal), before);
    }
    EXPECT_EQ(store.commits(), commits);
    // The observation does see a real change.
    const auto before = store_test::sizeOrZero(wal);
    store.setInt("a", 2);
    store.save();
    EXPECT_GT(store_test::sizeOrZero(wal), before);
    EXPECT_EQ(store.commits(), commits + 1);

    KeyValueStore empty(dir.path() / "empty.sqlite");
    const auto emptyWal = dir.path() / "empty.sqlite-wal";
    // Opening a new store may itself have written to the log, so the size is compared with this
    // one and not with 0.
    const auto emptyBefore = store_test::sizeOrZero(emptyWal);
    empty.deleteAll();
    empty.save();
    EXPECT_EQ(store_test::sizeOrZero(emptyWal), emptyBefore);
}

TEST_F(KeyValueStoreTest, CheckpointFoldsTheLogIntoAMarkedFile) {
    {
        KeyValueStore store(file);
        store.setInt("a", 1);
        store.save();
        EXPECT_GT(store_test::sizeOrZero(wal), 0u);
        store.checkpoint();
        // sizeOrZero also gives 0 for a file that does not exist, so the log may be either emptied
        // or removed.
        EXPECT_EQ(store_test::sizeOrZero(wal), 0u);
        store.setInt("a", 2);
    }
    EXPECT_EQ(store_test::sizeOrZero(wal), 0u);
    // The main file alone carries the marker a later open checks before SQLite touches it.
    const std::string bytes = store_test::readBytes(file);
    // SQLite's header fills the first 100 bytes of the file and keeps the application id at offset
    // 68, high byte first. The letters Acre are 0x41637265, which is the 1097036389 used as "our
    // id" in a later test.
    ASSERT_GE(bytes.size(), 100u);
    EXPECT_EQ(bytes.substr(68, 4), "Acre");
    EXPECT_EQ(KeyValueStore(file).getInt("a"), 2);
}

TEST_F(KeyValueStoreTest, PausingTheAppSavesAndCheckpoints) {
    engine::Runtime runtime;
    auto& store = runtime.services().emplace<KeyValueStore>(file);
    store.setInt("coins", 12);
    runtime.setPaused(true);
    EXPECT_EQ(store_test::sizeOrZero(wal), 0u);
    // The runtime's store is still open, so this one is a second holder that only reads. With the
    // log empty, the 12 can come from the main file alone.
    EXPECT_EQ(KeyValueStore(file).getInt("coins"), 12);
}

TEST_F(KeyValueStoreTest, SceneStartsPausesAndQuitsCheckpoint) {
    const std::vector<std::pair<const char*, std::function<void(engine::Runtime&)>>> moments = {
        {"going to the background", [](engine::Runtime& r) { r.setPaused(true); }},
        {"a scene starting", [](engine::Runtime& r) { r.loadSceneNow("World"); }},
        {"quitting", [](engine::Runtime& r) { r.services().clear(); }},
    };
    int coins = 0;
    for (const auto& [name, moment] : moments) {
        SCOPED_TRACE(name);
        // Each round has a new runtime on the same file, and coins goes 1, 2, 3, so a round cannot
        // pass on the value that the one before it stored.
        engine::Runtime runtime;
        runtime.registerScene("World", [](engine::Scene&) {});
        auto& store = runtime.services().emplace<KeyValueStore>(file);
        store.setInt("coins", ++coins);
        store.save();
        // Makes sure that the new count is not in the main file yet. Otherwise the checks after
        // the moment would pass even if the moment did nothing.
        ASSERT_NE(acre_test::storedInt(file, "coins", acre_test::ReadFrom::MainFileOnly), coins) << "saved into the log only";
        moment(runtime);
        EXPECT_EQ(store_test::sizeOrZero(wal), 0u);
        EXPECT_EQ(acre_test::storedInt(file, "coins", acre_test::ReadFrom::MainFileOnly), coins);
    }
}

// A saved game in a folder that can be read but not written, opened in a child that may not
// write there: as another user when the tests run as root (root writes anywhere), or with no
// room for a byte more (a full disk).
TEST_F(KeyValueStoreTest, ASaveThatCannotBeWrittenStillPlaysItsValues) {
    {
        KeyValueStore store(file);
        store.setInt("1Coins", 218);
        store.setString("SceneName", "Orchard");
    }
    // Closing the store has folded the log in, so the children start from the main file alone.
    ASSERT_FALSE(std::filesystem::exists(wal));
    const std::vector<std::pair<const char*, std::function<bool()>>> limits = {
        {"read-only folder",
         [&] {
             namespace fs = std::filesystem;
             fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
             // The group has to change before the user: once setuid has given up root, setgid to
             // another group is no longer allowed.
             return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
         }},
        {"full disk",
         [] {
             // Writing past the size limit raises SIGXFSZ, which by default ends the process. When
             // it is ignored the write fails with an error instead, and the store gets to deal
             // with it.
             signal(SIGXFSZ, SIG_IGN);
             const rlimit none{0, 0};
             return setrlimit(RLIMIT_FSIZE, &none) == 0;
         }},
    };
    for (const auto& [name, limit] : limits) {
        SCOPED_TRACE(name);
        // A process cannot take back a dropped user or a lowered hard limit, so a child bears them
        // and the test itself goes on unhindered.
        const int status = store_test::runChild([&, &limit = limit] {
            // Test expectations made in a forked child would not reach the parent, so each check
            // has its own exit code from 10 to 15, and the parent's failure message shows which
            // one it was.
            if (!limit()) return 10;
            LogCapture log;
            KeyValueStore store(file);
            if (store.getInt("1Coins") != 218 || store.getString("SceneName") != "Orchard") return 11;
            if (!store.readOnly() || store.persistent()) return 12;
            if (log.errors().size() != 1 || log.errors()[0].find("progress will not be kept") == std::string::npos)
                return 13;
            store.setInt("1Coins", 300);
            // The new value is served from memory although save reports false.
            if (store.getInt("1Coins") != 300 || store.save()) return 14;
            store.checkpoint();
            return log.errors().size() == 1 ? 0 : 15;  // said once
        });
        // The folder's permissions outlive the child, unlike its user and its size limit, so they
        // are given back before the next case.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(KeyValueStore(file).getInt("1Coins"), 218);
    }
}

// The second holder of a store reads it and writes nothing, so the first one's progress stands.
TEST_F(KeyValueStoreTest, ASecondHolderReadsTheStoreButNeverWritesIt) {
    LogCapture log;
    auto first = std::make_unique<KeyValueStore>(file);
    first->setInt("1Coins", 200);
    first->save();
    // This holder lives in the same process, yet the store has to treat it like one in another
    // process.
    auto second = std::make_unique<KeyValueStore>(file);
    EXPECT_TRUE(second->inUseElsewhere());
    EXPECT_FALSE(first->inUseElsewhere());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("in use by another process"), std::string::npos) << log.errors()[0];
    EXPECT_EQ(second->getInt("1Coins"), 200);
    second->setInt("1Coins", 210);
    EXPECT_FALSE(second->save());
    first->setInt("1Coins", 218);
    first->save();
    // The first holder has to go first. If second did write in its destructor, its 210 would then
    // be the last write, and the reopened store would show it.
    first.reset();
    second.reset();  // its destructor would save 210 over the 218
    KeyValueStore reopened(file);
    EXPECT_FALSE(reopened.inUseElsewhere());
    EXPECT_EQ(reopened.getInt("1Coins"), 218);
}

TEST_F(KeyValueStoreTest, ALogThatCannotBeReadIsKeptAsideAndSaidSo) {
    // A write-ahead log starts with a header of 32 bytes, and the frames after it cannot be read
    // without it. One case overwrites exactly those bytes, the other leaves only 20 of them.
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"header overwritten", [&] {
             std::string bytes = store_test::readBytes(wal);
             bytes.replace(0, 32, std::string(32, 'X'));
             store_test::writeBytes(wal, bytes);
         }},
        {"header cut short", [&] { std::filesystem::resize_file(wal, 20); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // The names checked below end in damaged-1, which holds only while no earlier case has
        // left a file of that name, as files set aside are not overwritten.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        // Left without clean-up, so the last save is in the log alone.
        const int status = store_test::runChild([&] {
            KeyValueStore store(file);
            store.setInt("checkpointed", 1);
            store.checkpoint();
            store.setInt("logged", 2);
            // A plain return would destroy store before runChild gets to its own _exit, and the
            // destructor would fold the log in, leaving nothing to damage.
            _exit(store.save() ? 0 : 1);
            // Not reached, but it gives the lambda the int result that runChild hands to _exit.
            return 1;
        });
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_GT(store_test::sizeOrZero(wal), 0u);
        damage();
        // Both files are read before the store opens, since opening sets them aside and starts
        // again under the same names.
        const std::string damagedLog = store_test::readBytes(wal);
        const std::string mainFile = store_test::readBytes(file);
        {
            LogCapture log;
            KeyValueStore store(file);
            ASSERT_EQ(log.errors().size(), 1u);
            const std::filesystem::path kept = dir.path() / "save.sqlite.damaged-1-wal";
            EXPECT_NE(log.errors()[0].find(kept.string()), std::string::npos) << log.errors()[0];
            EXPECT_EQ(store_test::readBytes(kept), damagedLog);
            // The main file is kept next to its log under the matching name, so SQLite would still
            // take the two as a pair. The value checkpointed was in the main file before the
            // damage, so the store goes on with it.
            EXPECT_EQ(store_test::readBytes(dir.path() / "save.sqlite.damaged-1"), mainFile);
            EXPECT_EQ(store.getInt("checkpointed"), 1);
            store.setInt("after", 3);
        }
        LogCapture log;
        KeyValueStore reopened(file);
        // The damage was dealt with by the first open, so the second has nothing to report.
        EXPECT_TRUE(log.messages.empty());
        EXPECT_EQ(reopened.getInt("after"), 3);
    }
}

// Asks SQLite for the page size over a read-only connection of its own. If no row comes back it
// answers 4096, SQLite's default.
std::uintmax_t pageSize(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr);
    const auto size = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 4096;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return static_cast<std::uintmax_t>(size);
}

TEST_F(KeyValueStoreTest, WorkerKeepsTheLogBoundedAcrossFrames) {
    KeyValueStore store(file);
    int value = 0;
    // Bursts of saves with frame-like gaps, as a session saving every physics step has.
    for (int burst = 0; burst < 20; ++burst) {
        for (int i = 0; i < 400; ++i) {
            store.setInt("n", ++value);
            ASSERT_TRUE(store.save());
        }
        // The gap leaves the worker time between bursts in which no save is running.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    EXPECT_GE(store.backgroundCheckpoints(), 1);
    // Without the worker the log holds one frame (a page and its header) per save.
    const auto frames = store_test::sizeOrZero(wal) / (pageSize(file) + 24);
    // The 20 bursts of 400 make 8000 saves, hence at least 8000 frames in a log that is never
    // started over. With pages of 4096 bytes a frame takes 4120, and the division drops the log's
    // own 32-byte header.
    EXPECT_LT(frames, 4000u);
    EXPECT_EQ(KeyValueStore(file).getInt("n"), 8000);
}

// Saves a frame apart, as a world saves every physics step: what a crash of the system or a
// damaged log can take stays small.
TEST_F(KeyValueStoreTest, SavesAFrameApartKeepTheLogSmall) {
    KeyValueStore store(file);
    // The peak is tracked after each save, as the size at the end would hide a log that grew large
    // and was folded in late. With pages of 4096 bytes, 300 frames take 1,236,000 bytes, while the
    // limit of 256,000 has room for about 62.
    std::uintmax_t largest = 0;
    for (int i = 1; i <= 300; ++i) {
        store.setInt("n", i);
        ASSERT_TRUE(store.save());
        largest = std::max(largest, store_test::sizeOrZero(wal));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // 300 saves are 300 frames of log when nothing folds them in.
    EXPECT_LT(largest, 250u * 1024);
}

// Unusable files, each one error naming the file, moved aside with its bytes intact.
std::string randomBytes(std::size_t size) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 gen(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(gen());
    return bytes;
}

// Runs one or more statements on a plain SQLite connection, without the store. A failed ASSERT
// leaves only this function, which has to return void for it, and the calling test goes on.
void writeSqlite(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(KeyValueStoreTest, UnusableFileIsMovedAsideAndAFreshStoreWorks) {
    // The cases range from bytes that are no database to databases that miss in one point: a kv
    // table under another id, or the right id without that table. The last one starts as a real
    // store and loses half its file.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"random bytes", [&] { store_test::writeBytes(file, randomBytes(8192)); }},
        {"short text", [&] { store_test::writeBytes(file, "not a database\n"); }},
        {"foreign sqlite", [&] { writeSqlite(file, "CREATE TABLE scores(name TEXT, points INT); "
                                                   "INSERT INTO scores VALUES('a', 3);"); }},
        {"another program's id",
         [&] { writeSqlite(file, "PRAGMA application_id=1234; CREATE TABLE kv(key TEXT PRIMARY KEY, value);"); }},
        {"our id, no table", [&] { writeSqlite(file, "PRAGMA application_id=1097036389; CREATE TABLE t(x);"); }},
        {"truncated store", [&] {
             {
                 KeyValueStore store(file);
                 // The 500 values of 200 characters make 100,000 bytes, enough to fill many pages,
                 // so halving the file surely cuts off some that are in use.
                 for (int i = 0; i < 500; ++i) store.setString("k" + std::to_string(i), std::string(200, 'v'));
             }
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         }},
    };
    for (const auto& [name, makeFile] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        makeFile();
        // Taken before the store opens, because afterwards a new file stands under this name.
        const std::string original = store_test::readBytes(file);

        std::filesystem::path moved;
        {
            LogCapture log;
            KeyValueStore store(file);
            ASSERT_EQ(log.errors().size(), 1u);
            EXPECT_NE(log.errors()[0].find(file.string()), std::string::npos) << log.errors()[0];
            moved = store.movedAsideFile();
            ASSERT_FALSE(moved.empty());
            EXPECT_EQ(moved.parent_path(), file.parent_path());
            EXPECT_TRUE(store.persistent());
            EXPECT_TRUE(store.entries().empty());
            store.setInt("fresh", 1);
            EXPECT_TRUE(store.save());
        }
        // Compared once the new store has closed, so its writes and its clean-up are also shown to
        // have left the moved file alone.
        EXPECT_EQ(store_test::readBytes(moved), original);
        LogCapture log;
        KeyValueStore reopened(file);
        EXPECT_TRUE(log.messages.empty());
        EXPECT_EQ(reopened.getInt("fresh"), 1);
        // The path tells of a move made by this very open, not of one made earlier.
        EXPECT_TRUE(reopened.movedAsideFile().empty());
    }
}

TEST_F(KeyValueStoreTest, MovingAsideNeverOverwritesAnEarlierFile) {
    LogCapture log;
    std::vector<std::filesystem::path> moved;
    for (const char* bytes : {"first damaged file", "second damaged file"}) {
        store_test::writeBytes(file, bytes);
        // The temporary store is closed by the end of this statement, so the next round can
        // overwrite the fresh file it leaves behind with new damaged bytes.
        moved.push_back(KeyValueStore(file).movedAsideFile());
    }
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_NE(moved[0], moved[1]);
    EXPECT_EQ(store_test::readBytes(moved[0]), "first damaged file");
    EXPECT_EQ(store_test::readBytes(moved[1]), "second damaged file");
}

TEST_F(KeyValueStoreTest, MissingFolderKeepsValuesInMemory) {
    LogCapture log;
    // Neither folder exists, and the store does not create them: it reports one error and works
    // from memory.
    KeyValueStore store(dir.path() / "no" / "such" / "save.sqlite");
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_FALSE(store.persistent());
    store.setInt("a", 1);
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_FALSE(store.save());
}

}  // namespace
