#pragma once

#include "engine/core/process_service.h"
#include "engine/core/warn_once.h"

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
class KeyValueStore : public ProcessService {
public:
    using Value = std::variant<int, std::string>;

    // Opens (or creates) the store file. A damaged or foreign file (or no file at all, a FIFO
    // say) is logged, moved aside (never deleted) and replaced by a fresh store, so this always
    // yields a usable store; a write-ahead log SQLite could not read is moved aside the same
    // way (SQLite would drop it), and one damaged past its header is copied aside and read up
    // to the damage. A file that can be read but not written, that another process has open
    // (one process at a time holds a store: a lock file beside it) or whose lock cannot be
    // taken is read and never written; said once.
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore() override;  // finish()
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool hasKey(std::string_view key) const;
    // The default when the key is missing or holds the other type (that is said once a key).
    int getInt(std::string_view key, int defaultValue = 0) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Commits pending changes; with nothing changed it writes nothing. False when the changes
    // could not be written (they stay pending for the next save; the first failure of a run of
    // them is said) or the store has no file.
    bool save();
    // Saves, then folds the write-ahead log into the main file and syncs it: everything written
    // so far survives a crash of the system too. Takes a few milliseconds; call where no frame
    // waits (scene change, pause, quit).
    void checkpoint();
    // The last save, at quit: saves and checkpoints. While saves fail it says what is lost and
    // returns false (once; the destructor does it for a store nobody finished).
    bool finish();

    // Every file a store at `file` may keep: the file, its log, the log's index, its journal
    // and its lock. Nothing else may write to them.
    static std::vector<std::filesystem::path> filesOf(const std::filesystem::path& file);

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
    // A paused app may be ended without warning: keep what was written, and say again what is
    // not while saves fail.
    void appPaused(bool paused) override;
    void lowMemory() override { appPaused(true); }

private:
    enum class OpenResult { Ok, Damaged, Unavailable };
    enum class Lock { Held, HeldElsewhere, Unavailable };

    // An SQLite error while opening: damage moves the file aside, anything else leaves it be.
    static OpenResult failure(int rc, std::string& problem);
    OpenResult openFile(std::string& problem);
    Lock lockFile(std::string& problem);
    std::filesystem::path freeAsideName() const;
    void moveNonFilesAside();  // what stands beside the store in the place of SQLite's files
    bool keepDamagedLogAside();  // false when a damaged log could not be kept aside: write nothing
    bool openReadOnly();
    void reportReadOnly(const std::string& problem);  // opens read-only, says how it went
    OpenResult checkHeader(std::string& problem) const;
    OpenResult checkSchema(bool& fresh, std::string& problem);
    bool configure(std::string& problem);
    int createSchema(std::string& problem);  // an SQLite result code
    bool prepareStatements();
    void closeFile();
    void moveAside(const std::string& reason);
    int loadAll();  // SQLITE_DONE when every row was read
    void otherTypeRead(std::string_view key, const std::string& what) const;
    void change(std::string_view key, const Value* next);
    bool commitPending();  // false with the reason in saveError_
    std::string unsavedChanges() const;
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
    bool lossReported_ = false;   // finish() said what was lost
    std::string saveError_;       // why the last save failed
    mutable WarnOnce typeWarnings_;
    bool readOnly_ = false;
    bool inUseElsewhere_ = false;
    int lockFd_ = -1;
    long commits_ = 0;
};

}  // namespace engine
