#pragma once

#include "engine/core/service_registry.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

// The persistent key-value store: int and string values kept in SQLite.
// Writes stay in memory until save(); a save commits every change since the last one
// in one transaction. A crash loses unsaved writes only.
class KeyValueStore : public Service {
public:
    using Value = std::variant<int, std::string>;

    // Opens (or creates) the store file. A damaged or foreign file is logged, moved aside
    // (never deleted) and replaced by a fresh store, so this always yields a usable store; a
    // write-ahead log SQLite could not read is moved aside the same way (SQLite would drop it).
    // A file that can be read but not written, or that another process has open (one process
    // at a time holds a store: a lock file beside it), is read and never written; said once.
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore() override;  // saves and checkpoints
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool hasKey(std::string_view key) const;
    // The default when the key is missing or holds the other type.
    int getInt(std::string_view key, int defaultValue = 0) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Commits pending changes; with nothing changed it writes nothing. False when the changes
    // could not be written (they stay pending for the next save) or the store has no file.
    bool save();
    // Saves, then folds the write-ahead log into the main file and syncs it: everything written
    // so far survives a crash of the system too. Takes a few milliseconds; call where no frame
    // waits (scene change, pause, quit).
    void checkpoint();

    // Every stored key with its value (saved or not), ordered by key.
    const std::map<std::string, Value, std::less<>>& entries() const { return values_; }
    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved, when it was; empty otherwise.
    const std::filesystem::path& movedAsideFile() const { return movedAside_; }

    // False when the file could not be opened, replaced or written: values then live in memory only.
    bool persistent() const { return db_ != nullptr && !readOnly_; }
    // The file's values were read but nothing is written to it.
    bool readOnly() const { return readOnly_; }
    // Another process holds the store (the store is then read-only, or in memory only).
    bool inUseElsewhere() const { return inUseElsewhere_; }
    // Saves that wrote something, since the store was opened.
    long commits() const { return commits_; }
    // Background checkpoints that folded the whole log (the worker keeps the log bounded).
    int backgroundCheckpoints() const;

    // Each scene, a world above all, starts from a checkpoint: a crash of the system or a damaged
    // log later loses at most what was saved since.
    void sceneLoaded(Scene&) override { checkpoint(); }
    // A paused app may be ended without warning: keep what was written.
    void appPaused(bool paused) override;
    void lowMemory() override { appPaused(true); }

private:
    enum class OpenResult { Ok, Damaged, Unavailable };

    // An SQLite error while opening: damage moves the file aside, anything else leaves it be.
    static OpenResult failure(int rc, std::string& problem);
    OpenResult openFile(std::string& problem);
    bool lockFile();  // false when another process holds the store
    bool keepDamagedLogAside();  // false when a damaged log could not be moved: write nothing
    bool openReadOnly();
    OpenResult checkHeader(std::string& problem) const;
    OpenResult checkSchema(bool& fresh, std::string& problem);
    bool configure(std::string& problem);
    bool createSchema();
    bool prepareStatements();
    void closeFile();
    void moveAside(const std::string& reason);
    int loadAll();  // SQLITE_DONE when every row was read
    void change(std::string_view key, const Value* next);
    static int onWalCommit(void* self, sqlite3*, const char*, int frames);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    std::map<std::string, Value, std::less<>> values_;
    // Changed keys since the last save, each with its value in the file (none: absent there).
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool clearAll_ = false;       // the next save empties the table first
    bool unreadRows_ = false;     // the file holds rows of a type the store does not read
    bool saveFailing_ = false;    // logged once per run of failed saves
    bool readOnly_ = false;
    bool inUseElsewhere_ = false;
    int lockFd_ = -1;
    long commits_ = 0;
};

}  // namespace engine
