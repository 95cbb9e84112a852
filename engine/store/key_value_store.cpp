#include "engine/store/key_value_store.h"

#include "engine/core/log.h"
#include "engine/store/wal_checkpointer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

// Marks a file as ours (header field read without SQLite, so a foreign file is never touched).
constexpr std::int32_t kApplicationId = 0x41637265;
constexpr int kSchemaVersion = 1;
// About 130 KB of log (1 KB pages) before the worker folds it in: what a crash of the system
// or a damaged log can take stays small.
constexpr int kCheckpointFrames = 128;

constexpr std::array<const char*, 4> kSidecars = {"-wal", "-shm", "-journal", ""};

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

bool anyExists(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : kSidecars)
        if (std::filesystem::exists(withSuffix(file, suffix), ec)) return true;
    return false;
}

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// Why SQLite would not read the write-ahead log `log`, or nothing when it would (or there is
// none). SQLite takes a log with a bad header for an empty one and starts it over at the next
// write: every commit since the last checkpoint would be dropped without a word.
std::string logHeaderProblem(const std::filesystem::path& log) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(log, ec);
    if (ec || size == 0) return {};
    std::array<unsigned char, 32> header{};
    std::ifstream in(log, std::ios::binary);
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    if (in.gcount() < static_cast<std::streamsize>(header.size())) return "its header is cut short";
    const std::uint32_t magic = bigEndian32(&header[0]);
    const std::uint32_t pageSize = bigEndian32(&header[8]);
    if ((magic & ~1u) != 0x377f0682u || bigEndian32(&header[4]) != 3007000u || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0)
        return "its header is not a write-ahead log header";
    // The header's checksum: pairs of words, big-endian when the magic's low bit is set.
    std::uint32_t s0 = 0, s1 = 0;
    for (std::size_t i = 0; i < 24; i += 8) {
        auto word = [&](std::size_t at) {
            const unsigned char* p = &header[at];
            return (magic & 1u) ? bigEndian32(p)
                                : (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) |
                                      (std::uint32_t{p[1]} << 8) | std::uint32_t{p[0]};
        };
        s0 += word(i) + s1;
        s1 += word(i + 4) + s0;
    }
    if (s0 != bigEndian32(&header[24]) || s1 != bigEndian32(&header[28])) return "its header checksum is wrong";
    return {};
}

// `file` as an SQLite URI that reads the main file alone, ignoring any log.
std::string immutableUri(const std::filesystem::path& file) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// First column of the first row as text; false on an error (its code in rc).
bool queryText(sqlite3* db, const char* sql, std::string& out, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            out.assign(text ? reinterpret_cast<const char*>(text) : "",
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK;
}

bool isDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool stepDone(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    if (!lockFile()) {
        // The other process owns the file and its log: read them as they stand, touch nothing.
        inUseElsewhere_ = true;
        if (openReadOnly())
            log::error("store " + file_.string() + " is in use by another process; its values are read, nothing is "
                       "written");
        else
            log::error("store " + file_.string() + " is in use by another process; values are kept in memory only");
        return;
    }
    if (!keepDamagedLogAside()) {
        // Opened for writing, SQLite would start the unreadable log over.
        if (!openReadOnly()) log::error("store " + file_.string() + ": values are kept in memory only");
        return;
    }
    std::string problem;
    OpenResult result = openFile(problem);
    if (result == OpenResult::Damaged) {
        closeFile();
        moveAside(problem);
        if (!movedAside_.empty()) {
            result = openFile(problem);
            if (result != OpenResult::Ok) {
                closeFile();
                log::error("store " + file_.string() + ": a fresh file could not be made (" + problem +
                           "); values are kept in memory only");
            }
        }
    } else if (result == OpenResult::Unavailable) {
        closeFile();
        // A folder that may be read but not written (read-only mount, full disk): the saved game
        // still plays.
        if (openReadOnly())
            log::error("store " + file_.string() + " cannot be written (" + problem +
                       "); playing with its values, progress will not be kept");
        else
            log::error("store " + file_.string() + " could not be opened (" + problem +
                       "); values are kept in memory only");
    }
    if (!db_ || readOnly_) return;
    // The saving thread never checkpoints inside a save (that stalls a commit for milliseconds);
    // a worker with its own connection folds the log in passively once it passes about 130 KB, so
    // a long session of per-step saves keeps a bounded log while each save stays an append.
    checkpointer_ = std::make_unique<WalCheckpointer>(file_);
    sqlite3_wal_hook(db_, &KeyValueStore::onWalCommit, this);
}

KeyValueStore::~KeyValueStore() {
    checkpointer_.reset();
    checkpoint();
    closeFile();
    if (lockFd_ >= 0) close(lockFd_);  // after SQLite let go of the file
}

bool KeyValueStore::lockFile() {
    // A lock file beside the store, so no descriptor of the store file itself is ever closed
    // under SQLite's own locks. flock ends with the process, however it ends.
    lockFd_ = open(withSuffix(file_, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) return true;  // a folder that cannot take it cannot take writes either
    if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    close(lockFd_);
    lockFd_ = -1;
    return errno != EWOULDBLOCK;
}

bool KeyValueStore::keepDamagedLogAside() {
    const std::filesystem::path log = withSuffix(file_, "-wal");
    const std::string problem = logHeaderProblem(log);
    if (problem.empty()) return true;
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        target = withSuffix(file_, (".damaged-" + std::to_string(n)).c_str());
        if (!anyExists(target)) break;
    }
    // With a copy of the file it belongs to, so the pair can still be looked at together.
    std::error_code ec;
    if (std::filesystem::exists(file_, ec)) std::filesystem::copy_file(file_, target, ec);
    if (!ec) std::filesystem::rename(log, withSuffix(target, "-wal"), ec);
    if (ec) {
        log::error("store " + file_.string() + ": its write-ahead log cannot be read (" + problem +
                   ") and could not be moved aside (" + ec.message() + "); nothing is written to the store");
        return false;
    }
    std::filesystem::remove(withSuffix(file_, "-shm"), ec);  // the log's index, stale without it
    log::error("store " + file_.string() + ": its write-ahead log cannot be read (" + problem + "); moved it to " +
               withSuffix(target, "-wal").string() + " with a copy of the store; values saved since the last "
               "checkpoint are missing");
    return true;
}

bool KeyValueStore::openReadOnly() {
    std::string problem;
    if (checkHeader(problem) != OpenResult::Ok) return false;
    // Plainly first (it sees the log); without the log's index at hand that fails in a folder
    // that cannot take one, so then the main file alone.
    for (const bool immutable : {false, true}) {
        closeFile();
        const std::string name = immutable ? immutableUri(file_) : file_.string();
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0);
        if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) continue;
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        bool fresh = false;
        if (checkSchema(fresh, problem) == OpenResult::Ok && loadAll() == SQLITE_DONE) {
            readOnly_ = true;
            return true;
        }
    }
    closeFile();
    return false;
}

int KeyValueStore::onWalCommit(void* self, sqlite3*, const char*, int frames) {
    auto* store = static_cast<KeyValueStore*>(self);
    if (frames >= kCheckpointFrames && store->checkpointer_) store->checkpointer_->request();
    return SQLITE_OK;
}

int KeyValueStore::backgroundCheckpoints() const { return checkpointer_ ? checkpointer_->completed() : 0; }

KeyValueStore::OpenResult KeyValueStore::checkHeader(std::string& problem) const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file_, ec);
    if (ec || size == 0) return OpenResult::Ok;  // new, or everything still in the log
    std::array<unsigned char, 100> header{};
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        problem = "it cannot be read";
        return OpenResult::Unavailable;
    }
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    if (in.gcount() < static_cast<std::streamsize>(header.size()) ||
        std::memcmp(header.data(), "SQLite format 3", 16) != 0) {
        problem = "it is not an SQLite database";
        return OpenResult::Damaged;
    }
    const std::uint32_t id = (std::uint32_t{header[68]} << 24) | (std::uint32_t{header[69]} << 16) |
                             (std::uint32_t{header[70]} << 8) | std::uint32_t{header[71]};
    if (id != 0 && id != static_cast<std::uint32_t>(kApplicationId)) {
        problem = "it is an SQLite database of another program";
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

KeyValueStore::OpenResult KeyValueStore::failure(int rc, std::string& problem) {
    problem = sqlite3_errstr(rc);
    return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
}

KeyValueStore::OpenResult KeyValueStore::checkSchema(bool& fresh, std::string& problem) {
    std::string text;
    int rc = SQLITE_OK;
    if (!queryText(db_, "PRAGMA application_id", text, rc)) return failure(rc, problem);
    const long long id = std::atoll(text.c_str());
    if (id == 0) {
        std::string objects;
        if (!queryText(db_, "SELECT count(*) FROM sqlite_schema", objects, rc)) return failure(rc, problem);
        if (objects != "0") {
            problem = "it is an SQLite database without the store's marker";
            return OpenResult::Damaged;
        }
        fresh = true;
        return OpenResult::Ok;
    }
    if (id != kApplicationId) {
        problem = "it is an SQLite database of another program";
        return OpenResult::Damaged;
    }
    if (!queryText(db_, "PRAGMA user_version", text, rc) || std::atoi(text.c_str()) != kSchemaVersion) {
        problem = "it has an unknown store layout";
        return OpenResult::Damaged;
    }
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv LIMIT 0", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) {
        problem = "its store table is missing";
        return OpenResult::Damaged;
    }
    if (!queryText(db_, "PRAGMA quick_check", text, rc) || text != "ok") {
        problem = rc == SQLITE_OK ? "its integrity check failed" : sqlite3_errstr(rc);
        return isDamageCode(rc) || rc == SQLITE_OK ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

bool KeyValueStore::configure(std::string& problem) {
    std::string mode;
    int rc = SQLITE_OK;
    if (!queryText(db_, "PRAGMA journal_mode=WAL", mode, rc)) {
        problem = sqlite3_errstr(rc);
        return false;
    }
    if (mode != "wal") log::warning("store " + file_.string() + ": no write-ahead log here; saves are slower");
    // An application crash loses no commit in WAL mode without a sync per commit.
    // wal_autocheckpoint=0 drops SQLite's own hook; ours only wakes the worker.
    // journal_size_limit trims a log that a burst grew once it starts again.
    return exec(db_, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit=262144");
}

bool KeyValueStore::createSchema() {
    const std::string sql = "BEGIN; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID; "
                            "PRAGMA application_id=" + std::to_string(kApplicationId) +
                            "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
    if (exec(db_, sql.c_str())) return true;
    exec(db_, "ROLLBACK");
    return false;
}

bool KeyValueStore::prepareStatements() {
    const auto prepare = [this](const char* sql, sqlite3_stmt*& stmt) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK;
    };
    return prepare("BEGIN", begin_) && prepare("COMMIT", commit_) &&
           prepare("INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                   upsert_) &&
           prepare("DELETE FROM kv WHERE key = ?1", erase_) && prepare("DELETE FROM kv", clear_);
}

KeyValueStore::OpenResult KeyValueStore::openFile(std::string& problem) {
    if (const OpenResult header = checkHeader(problem); header != OpenResult::Ok) return header;
    constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // Closing must not checkpoint a file that turns out not to be ours: it is moved aside as it was.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool fresh = false;
    if (const OpenResult schema = checkSchema(fresh, problem); schema != OpenResult::Ok) return schema;
    // Small pages: a one-value save appends a quarter of the bytes to the log (about 25% faster).
    if (fresh) exec(db_, "PRAGMA page_size=1024");
    if (!configure(problem)) return OpenResult::Unavailable;
    if (fresh && !createSchema()) {
        problem = sqlite3_errmsg(db_);
        return isDamageCode(sqlite3_errcode(db_)) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    if (!prepareStatements()) {
        problem = sqlite3_errmsg(db_);
        return OpenResult::Unavailable;
    }
    if (const int rc = loadAll(); rc != SQLITE_DONE) return failure(rc, problem);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

void KeyValueStore::closeFile() {
    for (sqlite3_stmt** stmt : {&begin_, &commit_, &upsert_, &erase_, &clear_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void KeyValueStore::moveAside(const std::string& reason) {
    // A new name each time, so an earlier moved-aside file is never overwritten.
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        target = withSuffix(file_, (".damaged-" + std::to_string(n)).c_str());
        if (!anyExists(target)) break;
    }
    std::error_code ec;
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        log::error("store " + file_.string() + " is unusable (" + reason + ") and could not be moved aside (" +
                   ec.message() + "); values are kept in memory only");
        return;
    }
    // Its log and journal go with it, so the moved file keeps every byte it had.
    for (const char* suffix : kSidecars) {
        if (!*suffix) continue;
        std::error_code sidecar;
        if (std::filesystem::exists(withSuffix(file_, suffix), sidecar))
            std::filesystem::rename(withSuffix(file_, suffix), withSuffix(target, suffix), sidecar);
    }
    movedAside_ = target;
    log::error("store " + file_.string() + " is unusable (" + reason + "); moved it to " + target.string() +
               " and started a fresh store");
}

int KeyValueStore::loadAll() {
    values_.clear();
    unreadRows_ = false;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        const int type = sqlite3_column_type(stmt, 1);
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
            if (v >= INT_MIN && v <= INT_MAX) {
                values_.emplace(std::move(key), static_cast<int>(v));
                continue;
            }
        } else if (type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            values_.emplace(std::move(key),
                            std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1))));
            continue;
        }
        unreadRows_ = true;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        values_.clear();
        return rc;
    }
    if (unreadRows_) log::warning("store " + file_.string() + ": ignored values of an unknown type");
    return rc;
}

bool KeyValueStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int KeyValueStore::getInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void KeyValueStore::setInt(std::string_view key, int value) {
    const Value next = value;
    change(key, &next);
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    const Value next = std::string(value);
    change(key, &next);
}

void KeyValueStore::deleteKey(std::string_view key) { change(key, nullptr); }

void KeyValueStore::deleteAll() {
    if (values_.empty() && !unreadRows_) return;  // pending deletions already cover the file
    values_.clear();
    pending_.clear();
    clearAll_ = true;
    unreadRows_ = false;
}

void KeyValueStore::change(std::string_view key, const Value* next) {
    auto it = values_.find(key);
    if (next ? (it != values_.end() && it->second == *next) : it == values_.end()) return;

    auto pending = pending_.find(key);
    if (pending == pending_.end()) {
        std::optional<Value> inFile;
        if (!clearAll_ && it != values_.end()) inFile = it->second;
        pending = pending_.emplace(std::string(key), std::move(inFile)).first;
    }
    if (next) {
        if (it == values_.end())
            values_.emplace(std::string(key), *next);
        else
            it->second = *next;
    } else {
        values_.erase(it);
    }
    // Back to what the file holds: nothing left to write for this key.
    const std::optional<Value>& inFile = pending->second;
    if (next ? (inFile && *inFile == *next) : !inFile) pending_.erase(pending);
}

bool KeyValueStore::save() {
    if (!db_ || readOnly_) return false;
    if (pending_.empty() && !clearAll_) return true;

    bool ok = stepDone(begin_);
    if (ok && clearAll_) ok = stepDone(clear_);
    for (auto p = pending_.begin(); ok && p != pending_.end(); ++p) {
        const auto it = values_.find(p->first);
        if (it == values_.end()) {
            bindText(erase_, 1, p->first);
            ok = stepDone(erase_);
            continue;
        }
        bindText(upsert_, 1, p->first);
        if (const int* v = std::get_if<int>(&it->second))
            sqlite3_bind_int(upsert_, 2, *v);
        else
            bindText(upsert_, 2, std::get<std::string>(it->second));
        ok = stepDone(upsert_);
    }
    if (ok) ok = stepDone(commit_);
    if (!ok) {
        const std::string message = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
        if (!saveFailing_)
            log::error("store " + file_.string() + ": save failed (" + message + "); changes kept for the next save");
        saveFailing_ = true;
        return false;
    }
    saveFailing_ = false;
    pending_.clear();
    clearAll_ = false;
    ++commits_;
    return true;
}

void KeyValueStore::appPaused(bool paused) {
    if (paused) checkpoint();
}

void KeyValueStore::checkpoint() {
    if (!save()) return;
    // Busy only when the worker is checkpointing already, which does the same work.
    sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

}  // namespace engine
