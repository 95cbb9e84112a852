#pragma once

#include "engine/core/service_registry.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store: int and string values kept in SQLite.
// Writes stay in memory until save(); a save commits every change since the last one
// in one transaction. A crash loses unsaved writes only.
class KeyValueStore : public Service {
public:
    using Value = std::variant<int, std::string>;

    // Opens (or creates) the store file. A damaged or foreign file is logged, moved aside
    // (never deleted) and replaced by a fresh store, so this always yields a usable store.
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore() override;  // saves and checkpoints
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool hasKey(std::string_view key) const;
    int getInt(std::string_view key, int defaultValue = 0) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Commits pending changes; with nothing changed it writes nothing.
    void save();
    // Folds the write-ahead log into the main file; call where no frame waits.
    void checkpoint();

    // Every stored key with its value (saved or not), ordered by key.
    const std::map<std::string, Value, std::less<>>& entries() const { return values_; }
    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved, when it was; empty otherwise.
    const std::filesystem::path& movedAsideFile() const { return movedAside_; }

    void sceneUnloading(Scene&) override { checkpoint(); }

private:
    bool openFile();
    void closeFile();
    void moveAside(const std::string& reason);
    void loadAll();

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, bool, std::less<>> dirty_;  // key -> true when it was deleted
    bool clearAll_ = false;
};

}  // namespace engine
