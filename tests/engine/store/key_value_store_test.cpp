#include "engine/store/key_value_store.h"

#include "engine/core/runtime.h"

#include "helpers/log_capture.h"
#include "helpers/stored_int.h"
#include "helpers/temp_folder.h"
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <climits>
#include <functional>
#include <random>
#include <set>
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

// A saved game that can be read but not written, opened in a child that may not write it: as
// another user when the tests run as root (root writes anywhere), or with no room for a byte
// more (a full disk).
TEST_F(KeyValueStoreTest, ASaveThatCannotBeWrittenStillPlaysItsValues) {
    namespace fs = std::filesystem;
    const fs::path lock = dir.path() / "save.sqlite.lock";
    const auto readOnly = [](const fs::path& path, bool folder) {
        const auto read = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        const auto enter = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
        fs::permissions(path, folder ? read | enter : read);
    };
    const auto readOnlyFolder = [&] {
        for (const auto& entry : fs::directory_iterator(dir.path())) readOnly(entry.path(), false);
        readOnly(dir.path(), true);
        return store_test::leaveRoot();
    };
    struct Case {
        const char* name;
        bool crashed;  // the last game ended without clean-up: its log and the log's index remain
        std::function<bool()> limit;
    };
    const Case cases[] = {
        {"read-only folder", false, readOnlyFolder},
        // What a crash leaves, or a file system gone read-only under a running game: SQLite
        // would open it for writing, and every save would fail.
        {"read-only folder holding a log", true, readOnlyFolder},
        // Without the lock a second game could write the same file unseen.
        {"a lock file nobody may open", false,
         [&] {
             store_test::openToEveryone(dir.path());
             fs::permissions(lock, fs::perms::none);
             return store_test::leaveRoot();
         }},
        {"full disk", false,
         [] {
             signal(SIGXFSZ, SIG_IGN);
             const rlimit none{0, 0};
             return setrlimit(RLIMIT_FSIZE, &none) == 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path());
        fs::create_directory(dir.path());
        const int writer = store_test::runChild([&] {
            KeyValueStore store(file);
            store.setInt("1Coins", 218);
            store.setString("SceneName", "Orchard");
            if (c.crashed) _exit(store.save() ? 0 : 1);
            return 0;
        });
        ASSERT_TRUE(WIFEXITED(writer) && WEXITSTATUS(writer) == 0);
        ASSERT_EQ(fs::exists(wal), c.crashed);
        const int status = store_test::runChild([&, &limit = c.limit] {
            if (!limit()) return 10;
            LogCapture log;
            KeyValueStore store(file);
            if (store.getInt("1Coins") != 218 || store.getString("SceneName") != "Orchard") return 11;
            if (!store.readOnly() || store.persistent()) return 12;
            if (log.errors().size() != 1 || log.errors()[0].find("progress will not be kept") == std::string::npos)
                return 13;
            store.setInt("1Coins", 300);
            if (store.getInt("1Coins") != 300 || store.save()) return 14;
            store.checkpoint();
            store.appPaused(true);
            return log.errors().size() == 1 && store.finish() ? 0 : 15;  // said once
        });
        store_test::openToEveryone(dir.path());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(KeyValueStore(file).getInt("1Coins"), 218);
    }
}

// Saves that start failing mid-play (a full disk, a file-size limit) are said when they start,
// again at a pause and at quit with what is not kept; when room comes back they save it all.
TEST_F(KeyValueStoreTest, SavesThatStartFailingAreSaidAgainUntilTheyWork) {
    for (const bool roomComesBack : {true, false}) {
        SCOPED_TRACE(roomComesBack ? "room comes back" : "saves fail to the end");
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        const int status = store_test::runChild([&, roomComesBack = roomComesBack] {
            signal(SIGXFSZ, SIG_IGN);
            LogCapture log;
            const auto said = [&](std::size_t index, const std::string& text) {
                const auto errors = log.errors();
                if (index < errors.size() && errors[index].find(text) != std::string::npos) return true;
                for (const auto& e : errors) std::fprintf(stderr, "said: %s\n", e.c_str());
                return false;
            };
            {
                KeyValueStore store(file);
                store.setInt("1Coins", 1);
                store.checkpoint();  // the log is empty: its next byte is past the limit
                rlimit noRoom{0, RLIM_INFINITY};
                if (setrlimit(RLIMIT_FSIZE, &noRoom) != 0) return 10;
                store.setInt("1Coins", 2);
                store.setInt("1Wood", 3);
                if (store.save() || store.save()) return 11;
                store.appPaused(true);
                if (!said(0, "changes kept for the next save") || !said(1, "save failed again at pause") ||
                    !said(1, "not kept yet: 2 changed values ('1Coins', '1Wood')"))
                    return 12;
                if (roomComesBack) {
                    rlimit room{RLIM_INFINITY, RLIM_INFINITY};
                    setrlimit(RLIMIT_FSIZE, &room);
                    store.setInt("1Stone", 4);
                    if (!store.save()) return 13;
                    store.appPaused(true);
                    return store.finish() && log.errors().size() == 2 ? 0 : 14;
                }
                if (store.finish() || !said(2, "save failed at quit") || !said(2, "not kept: 2 changed values"))
                    return 15;
            }
            return log.errors().size() == 3 ? 0 : 16;  // the destructor said it no more
        });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(acre_test::storedInt(file, "1Coins"), roomComesBack ? 2 : 1);
        EXPECT_EQ(acre_test::storedInt(file, "1Stone"), roomComesBack ? std::optional<int>(4) : std::nullopt);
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

// Whatever stands where the lock file goes, a second game sees the first: flock takes a
// descriptor opened only for reading, which a folder or another user's file still gives.
TEST_F(KeyValueStoreTest, ALockFileThatCannotBeWrittenStillKeepsASecondGameOut) {
    namespace fs = std::filesystem;
    const fs::path lock = dir.path() / "save.sqlite.lock";
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "a folder" : "another user's file");
        fs::remove_all(dir.path());
        fs::create_directory(dir.path());
        if (folder) fs::create_directory(lock);
        KeyValueStore first(file);
        first.setInt("1Coins", 200);
        ASSERT_TRUE(first.save());
        store_test::openToEveryone(dir.path());  // the store itself could be written by the second game
        if (!folder) fs::permissions(lock, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const int status = store_test::runChild([&] {
            if (!store_test::leaveRoot()) return 10;
            LogCapture log;
            KeyValueStore second(file);
            if (!second.inUseElsewhere() || second.getInt("1Coins") != 200) return 11;
            second.setInt("1Coins", 210);
            return second.save() ? 12 : 0;
        });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(acre_test::storedInt(file, "1Coins"), 200);
    }
}

std::set<std::string> keysOf(const KeyValueStore& store) {
    std::set<std::string> keys;
    for (const auto& [key, value] : store.entries()) keys.insert(key);
    return keys;
}

// SQLite reads a log up to its first bad frame and writes over the rest: whatever was saved
// after damage would go without a word. A torn tail is what any crash mid-write leaves.
TEST_F(KeyValueStoreTest, ADamagedLogIsKeptAsideAndSaidSo) {
    constexpr std::size_t kFrame = 24 + 1024;  // frame header and page
    const auto frameAt = [](int n) { return 32 + static_cast<std::size_t>(n - 1) * kFrame; };
    const auto overwrite = [&](std::size_t at, const std::string& bytes) {
        std::string log = store_test::readBytes(wal);
        log.replace(at, bytes.size(), bytes);
        store_test::writeBytes(wal, log);
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* said;  // in the one error, or nothing said
        std::set<std::string> kept;
    };
    const Case cases[] = {
        {"header overwritten", [&] { overwrite(0, std::string(32, 'X')); }, "cannot be read", {"checkpointed"}},
        {"header cut short", [&] { std::filesystem::resize_file(wal, 20); }, "cannot be read", {"checkpointed"}},
        {"first frame's salt overwritten", [&] { overwrite(frameAt(1) + 8, "XXXX"); }, "frame 1 of 3 is damaged",
         {"checkpointed"}},
        {"a byte of the second frame's page flipped", [&] { overwrite(frameAt(2) + 24 + 700, "\x5a"); },
         "frame 2 of 3 is damaged", {"checkpointed", "first"}},
        {"last frame torn", [&] { std::filesystem::resize_file(wal, frameAt(3) + 500); }, nullptr,
         {"checkpointed", "first", "second"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        // Left without clean-up, so the last saves are in the log alone: one frame each.
        const int status = store_test::runChild([&] {
            KeyValueStore store(file);
            store.setInt("checkpointed", 1);
            store.checkpoint();
            for (const char* key : {"first", "second", "third"}) {
                store.setInt(key, 2);
                if (!store.save()) return 1;
            }
            _exit(0);
        });
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_EQ(store_test::sizeOrZero(wal), frameAt(4));
        c.damage();
        const std::string damagedLog = store_test::readBytes(wal);
        const std::string mainFile = store_test::readBytes(file);
        const std::filesystem::path kept = dir.path() / "save.sqlite.damaged-1-wal";
        // The launch after the damage ends without clean-up too: the next one finds the log as
        // that launch left it, with a save of its own.
        const int launch = store_test::runChild([&] {
            LogCapture log;
            KeyValueStore store(file);
            const auto errors = log.errors();
            const bool saidRightly = c.said ? errors.size() == 1 && errors[0].find(c.said) != std::string::npos &&
                                                  errors[0].find(kept.string()) != std::string::npos
                                            : errors.empty();
            if (!saidRightly) {
                for (const auto& e : errors) std::fprintf(stderr, "said: %s\n", e.c_str());
                return 1;
            }
            if (keysOf(store) != c.kept) return 2;
            store.setInt("after", 3);
            _exit(store.save() ? 0 : 3);
        });
        ASSERT_TRUE(WIFEXITED(launch));
        EXPECT_EQ(WEXITSTATUS(launch), 0);
        if (c.said) {
            EXPECT_EQ(store_test::readBytes(kept), damagedLog);
            EXPECT_EQ(store_test::readBytes(dir.path() / "save.sqlite.damaged-1"), mainFile);
        } else {
            EXPECT_FALSE(std::filesystem::exists(kept));
        }
        LogCapture log;
        KeyValueStore reopened(file);
        EXPECT_TRUE(log.messages.empty());
        std::set<std::string> expected = c.kept;
        expected.insert("after");
        EXPECT_EQ(keysOf(reopened), expected);
    }
}

// A log started over after a checkpoint keeps the frames of its earlier round behind the new
// ones, with other salts: no damage.
TEST_F(KeyValueStoreTest, ALogStartedOverIsReadWithoutAWord) {
    const int status = store_test::runChild([&] {
        KeyValueStore store(file);
        for (int i = 1; i <= 200; ++i) {
            store.setInt("n", i);
            if (!store.save()) return 1;
        }
        for (int wait = 0; wait < 200 && store.backgroundCheckpoints() == 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        store.setInt("n", 201);
        _exit(store.save() && store.backgroundCheckpoints() > 0 ? 0 : 2);
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(store_test::sizeOrZero(wal), 100u * 1024) << "the earlier round is behind the new one";
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(store.getInt("n"), 201);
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

// An edited or damaged save: each value the game cannot use is named once, and read as missing.
TEST_F(KeyValueStoreTest, AValueOfAnotherTypeIsNamedOnceAndReadAsMissing) {
    KeyValueStore(file).setInt("1Wood", 3);
    writeSqlite(file, "INSERT INTO kv VALUES('Level', '-5'), ('Coins', 'NaN'), ('SceneName', 7), ('Real', 2.5), "
                      "('Blob', x'00'), ('Big', 99999999999)");
    LogCapture log;
    KeyValueStore store(file);
    ASSERT_EQ(log.warnings().size(), 1u);
    for (const char* named : {"'Real' (a real number)", "'Blob' (bytes)", "'Big' (a number past the int range)"})
        EXPECT_NE(log.warnings()[0].find(named), std::string::npos) << log.warnings()[0];
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(store.getInt("Level", 1), 1);
        EXPECT_EQ(store.getInt("Coins"), 0);
        EXPECT_EQ(store.getString("SceneName", "Tutorial"), "Tutorial");
        EXPECT_EQ(store.getInt("Real", 4), 4);
        EXPECT_EQ(store.getInt("1Wood"), 3);
    }
    const auto warnings = log.warnings();
    ASSERT_EQ(warnings.size(), 4u);
    const char* said[] = {"'Level' holds text where a number is expected ('-5')",
                          "'Coins' holds text where a number is expected ('NaN')",
                          "'SceneName' holds a number where text is expected (7)"};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(warnings[i + 1].find(said[i]), std::string::npos) << warnings[i + 1];
}

// Unusable files, each one error naming the file, moved aside with its bytes intact.
TEST_F(KeyValueStoreTest, UnusableFileIsMovedAsideAndAFreshStoreWorks) {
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
                 for (int i = 0; i < 500; ++i) store.setString("k" + std::to_string(i), std::string(200, 'v'));
             }
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         }},
        // SQLite's quick check passes it.
        {"keys out of order", [&] {
             {
                 KeyValueStore store(file);
                 for (const char* key : {"1Coins", "1Stone", "1Wood"}) store.setInt(key, 5);
             }
             std::string bytes = store_test::readBytes(file);
             bytes.replace(bytes.find("1Stone"), 6, "1Zzzzz");
             store_test::writeBytes(file, bytes);
         }},
    };
    for (const auto& [name, makeFile] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        makeFile();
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
        EXPECT_EQ(store_test::readBytes(moved), original);
        LogCapture log;
        KeyValueStore reopened(file);
        EXPECT_TRUE(log.messages.empty());
        EXPECT_EQ(reopened.getInt("fresh"), 1);
        EXPECT_TRUE(reopened.movedAsideFile().empty());
    }
}

// SQLite would wait for ever on a FIFO in the place of the store or of a file it keeps beside
// it, and no signal but a kill would end the wait. Only what is not a file goes.
TEST_F(KeyValueStoreTest, AFifoInTheStoresPlaceIsMovedAside) {
    struct Case {
        const char* suffix;
        int coins;  // what the store still reads
    };
    for (const Case c : {Case{"", 0}, Case{"-wal", 5}, Case{"-shm", 5}, Case{"-journal", 5}}) {
        SCOPED_TRACE(std::string("a FIFO as save.sqlite") + c.suffix);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        KeyValueStore(file).setInt("1Coins", 5);
        const std::filesystem::path fifo = dir.path() / ("save.sqlite" + std::string(c.suffix));
        std::filesystem::remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
        const int status = store_test::runChild([&] {
            alarm(20);  // ends a child that waits on the FIFO
            LogCapture log;
            KeyValueStore store(file);
            if (log.errors().size() != 1 || store.getInt("1Coins") != c.coins) return 1;
            store.setInt("after", 1);
            return store.save() ? 0 : 2;
        });
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / ("save.sqlite.damaged-1" + std::string(c.suffix))));
        KeyValueStore reopened(file);
        EXPECT_EQ(reopened.getInt("after"), 1);
        EXPECT_EQ(reopened.getInt("1Coins"), c.coins);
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
