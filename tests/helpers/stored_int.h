#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

namespace acre_test {

enum class ReadFrom {
    FileAndLog,    // as another process sees the store while the game writes it
    MainFileOnly,  // what a checkpoint has folded in, the log left unread
};

// One int of a save file, read past the store with SQLite itself; none when it is missing.
inline std::optional<int> storedInt(const std::filesystem::path& file, const std::string& key,
                                    ReadFrom from = ReadFrom::FileAndLog) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    const std::string name = from == ReadFrom::MainFileOnly ? "file:" + file.string() + "?immutable=1" : file.string();
    const int flags = SQLITE_OPEN_READONLY | (from == ReadFrom::MainFileOnly ? SQLITE_OPEN_URI : 0);
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

}  // namespace acre_test
