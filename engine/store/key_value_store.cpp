#include "engine/store/key_value_store.h"

#include "engine/core/log.h"
#include "engine/core/text_excerpt.h"
#include "engine/store/wal_checkpointer.h"
#include "engine/store/wal_damage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// Marks a file as ours (header field read without SQLite, so a foreign file is never touched).
constexpr std::int32_t kApplicationId = 0x41637265;
constexpr int kSchemaVersion = 1;
// About 130 KB of log (1 KB pages) before the worker folds it in: what a crash of the system
// or a damaged log can take stays small.
constexpr int kCheckpointFrames = 128;

// The main file and what SQLite keeps beside it.
constexpr std::array<const char*, 4> kStoreFiles = {"", "-wal", "-shm", "-journal"};
constexpr const char* kLockSuffix = ".lock";

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Something in the place of a file that is none: a FIFO, a folder, a device.
bool isNonFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

bool anyExists(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : kStoreFiles)
        if (std::filesystem::exists(withSuffix(file, suffix), ec)) return true;
    return false;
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

// The first few of `items`, comma-separated, with how many more there are.
std::string listed(const std::vector<std::string>& items) {
    constexpr std::size_t kNamed = 5;
    std::string text;
    for (std::size_t i = 0; i < std::min(items.size(), kNamed); ++i) text += (i ? ", " : "") + items[i];
    if (items.size() > kNamed) text += " and " + std::to_string(items.size() - kNamed) + " more";
    return text;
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

// SQLite's message, with the system's reason where a system call failed: "disk I/O error" alone
// does not tell a full disk from a file-size limit.
std::string errorText(sqlite3* db) {
    std::string text = sqlite3_errmsg(db);
    const int primary = sqlite3_errcode(db) & 0xff;
    if (const int e = sqlite3_system_errno(db); e != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN))
        text += std::string(": ") + std::strerror(e);
    return text;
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
    std::string lockProblem;
    const Lock lock = lockFile(lockProblem);
    if (lock == Lock::HeldElsewhere) {
        // The other process owns the file and its log: read them as they stand, touch nothing.
        inUseElsewhere_ = true;
        if (openReadOnly())
            log::error("store " + file_.string() + " is in use by another process; its values are read, nothing is "
                       "written");
        else
            log::error("store " + file_.string() + " is in use by another process; values are kept in memory only");
        return;
    }
    if (lock == Lock::Unavailable) {
        // Unlocked, a second game could write the same file unseen.
        reportReadOnly(lockProblem);
        return;
    }
    moveNonFilesAside();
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
        reportReadOnly(problem);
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
    finish();
    closeFile();
    if (lockFd_ >= 0) close(lockFd_);  // after SQLite let go of the file
}

void KeyValueStore::reportReadOnly(const std::string& problem) {
    if (openReadOnly())
        log::error("store " + file_.string() + " cannot be written (" + problem +
                   "); playing with its values, progress will not be kept");
    else
        log::error("store " + file_.string() + " could not be opened (" + problem +
                   "); values are kept in memory only");
}

KeyValueStore::Lock KeyValueStore::lockFile(std::string& problem) {
    // A lock file beside the store, so no descriptor of the store file itself is ever closed
    // under SQLite's own locks. flock ends with the process, however it ends, and takes any
    // descriptor: one for reading serves where the file is another user's, or a folder.
    const std::filesystem::path lock = withSuffix(file_, kLockSuffix);
    lockFd_ = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    const int writeError = errno;
    if (lockFd_ < 0) lockFd_ = open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (lockFd_ < 0) {
        problem = "its lock file cannot be opened: " + std::string(std::strerror(writeError));
        return Lock::Unavailable;
    }
    if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return Lock::Held;
    const int lockError = errno;
    close(lockFd_);
    lockFd_ = -1;
    if (lockError == EWOULDBLOCK) return Lock::HeldElsewhere;
    problem = "its lock file cannot be locked: " + std::string(std::strerror(lockError));
    return Lock::Unavailable;
}

std::filesystem::path KeyValueStore::freeAsideName() const {
    // A new name each time, so an earlier moved-aside file is never overwritten.
    for (int n = 1;; ++n) {
        std::filesystem::path target = withSuffix(file_, (".damaged-" + std::to_string(n)).c_str());
        if (!anyExists(target)) return target;
    }
}

void KeyValueStore::moveNonFilesAside() {
    // The store itself is good: only the odd one goes. The log has its own check.
    for (const char* suffix : {"-shm", "-journal"}) {
        const std::filesystem::path odd = withSuffix(file_, suffix);
        if (!isNonFile(odd)) continue;
        const std::filesystem::path target = withSuffix(freeAsideName(), suffix);
        std::error_code ec;
        std::filesystem::rename(odd, target, ec);
        if (ec)
            log::error("store " + file_.string() + ": its " + suffix + " is not a file and could not be moved aside (" +
                       ec.message() + ")");
        else
            log::error("store " + file_.string() + ": its " + suffix + " is not a file; moved it to " +
                       target.string());
    }
}

bool KeyValueStore::keepDamagedLogAside() {
    const std::filesystem::path log = withSuffix(file_, "-wal");
    const WalDamage damage = findWalDamage(log);
    if (damage.kind == WalDamage::Kind::None) return true;
    const bool unreadable = damage.kind == WalDamage::Kind::Header;
    const std::filesystem::path target = freeAsideName();
    const std::filesystem::path targetLog = withSuffix(target, "-wal");
    // With a copy of the file it belongs to, so the pair can still be looked at together. A log
    // whose header is bad goes; of a damaged one the frames before the damage stay, all that
    // SQLite reads of it, and nothing after them that a later round could be confused with.
    std::error_code ec;
    if (std::filesystem::exists(file_, ec)) std::filesystem::copy_file(file_, target, ec);
    if (!ec && unreadable) std::filesystem::rename(log, targetLog, ec);
    if (!ec && !unreadable && std::filesystem::copy_file(log, targetLog, ec))
        std::filesystem::resize_file(log, damage.readable, ec);
    const std::string what = unreadable ? "its write-ahead log cannot be read (" + damage.problem + ")"
                                        : "its write-ahead log is damaged (" + damage.problem + ")";
    if (ec) {
        log::error("store " + file_.string() + ": " + what + " and could not be kept aside (" + ec.message() +
                   "); nothing is written to the store");
        return false;
    }
    std::filesystem::remove(withSuffix(file_, "-shm"), ec);  // the log's index, stale now
    log::error("store " + file_.string() + ": " + what + (unreadable ? "; moved it to " : "; copied it to ") +
               targetLog.string() + " with a copy of the store; values saved " +
               (unreadable ? "since the last checkpoint" : "from the damage on") + " are missing");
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
    // SQLite would wait for ever on a FIFO in the place of the store or of what it keeps beside it.
    for (const char* suffix : kStoreFiles)
        if (isNonFile(withSuffix(file_, suffix))) {
            problem = *suffix ? "its " + std::string(suffix) + " is not a file" : "it is not a file";
            return *suffix ? OpenResult::Unavailable : OpenResult::Damaged;
        }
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
    // The full check: the quick one passes keys out of order, which a write would build on.
    if (!queryText(db_, "PRAGMA integrity_check", text, rc) || text != "ok") {
        problem = rc == SQLITE_OK ? "its integrity check failed: " + textExcerpt(text) : sqlite3_errstr(rc);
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

int KeyValueStore::createSchema(std::string& problem) {
    const std::string sql = "BEGIN; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID; "
                            "PRAGMA application_id=" + std::to_string(kApplicationId) +
                            "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
    if (exec(db_, sql.c_str())) return SQLITE_OK;
    problem = errorText(db_);  // before the rollback, which has its own
    const int rc = sqlite3_extended_errcode(db_);
    exec(db_, "ROLLBACK");
    return rc;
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
    // SQLite falls back to reading a file it may not write (a crash left its log in a folder
    // that is read-only now): that is the read-only case, not a run of failing saves.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem = "it may only be read";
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
    if (fresh)
        if (const int rc = createSchema(problem); rc != SQLITE_OK)
            return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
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
    const std::filesystem::path target = freeAsideName();
    // Its log and journal go with it, so the moved file keeps every byte it had.
    for (const char* suffix : kStoreFiles) {
        std::error_code ec;
        const std::filesystem::path from = withSuffix(file_, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::filesystem::rename(from, withSuffix(target, suffix), ec);
        if (ec && !*suffix) {
            log::error("store " + file_.string() + " is unusable (" + reason + ") and could not be moved aside (" +
                       ec.message() + "); values are kept in memory only");
            return;
        }
    }
    movedAside_ = target;
    log::error("store " + file_.string() + " is unusable (" + reason + "); moved it to " + target.string() +
               " and started a fresh store");
}

int KeyValueStore::loadAll() {
    values_.clear();
    unreadRows_ = false;
    std::vector<std::string> unread;  // each key the store cannot read, with what it holds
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
        const char* what = type == SQLITE_INTEGER ? "a number past the int range"
                           : type == SQLITE_FLOAT ? "a real number"
                           : type == SQLITE_BLOB  ? "bytes"
                                                  : "nothing";
        unread.push_back("'" + textExcerpt(key) + "' (" + what + ")");
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        values_.clear();
        return rc;
    }
    // Named, so that an edited or damaged save can be put right.
    if (!unread.empty())
        log::warning("store " + file_.string() + ": ignored values of a type it does not read, read as missing: " +
                     listed(unread));
    return rc;
}

std::vector<std::filesystem::path> KeyValueStore::filesOf(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> files;
    for (const char* suffix : kStoreFiles) files.push_back(withSuffix(file, suffix));
    files.push_back(withSuffix(file, kLockSuffix));
    return files;
}

bool KeyValueStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int KeyValueStore::getInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    otherTypeRead(key, "text where a number is expected ('" + textExcerpt(std::get<std::string>(it->second)) + "')");
    return defaultValue;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    otherTypeRead(key, "a number where text is expected (" + std::to_string(std::get<int>(it->second)) + ")");
    return std::string(defaultValue);
}

void KeyValueStore::otherTypeRead(std::string_view key, const std::string& what) const {
    typeWarnings_(key, "store " + file_.string() + ": '" + textExcerpt(key) + "' holds " + what + "; read as missing");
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
    if (commitPending()) return true;
    if (!saveFailing_)
        log::error("store " + file_.string() + ": save failed (" + saveError_ + "); changes kept for the next save");
    saveFailing_ = true;
    return false;
}

bool KeyValueStore::commitPending() {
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
        saveError_ = errorText(db_);
        if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
        return false;
    }
    if (saveFailing_) log::info("store " + file_.string() + ": saves work again; the changes kept are saved");
    saveFailing_ = false;
    pending_.clear();
    clearAll_ = false;
    ++commits_;
    return true;
}

std::string KeyValueStore::unsavedChanges() const {
    std::vector<std::string> keys;
    for (const auto& [key, inFile] : pending_) keys.push_back("'" + textExcerpt(key) + "'");
    std::string text = std::to_string(keys.size()) + (keys.size() == 1 ? " changed value" : " changed values");
    if (!keys.empty()) text += " (" + listed(keys) + ")";
    return clearAll_ ? text + " and the clearing of every earlier value" : text;
}

void KeyValueStore::appPaused(bool paused) {
    if (!paused) return;
    const bool failing = saveFailing_;
    checkpoint();
    // A paused app may be ended without a word: say now what that would lose.
    if (failing && saveFailing_)
        log::error("store " + file_.string() + ": save failed again at pause (" + saveError_ + "); not kept yet: " +
                   unsavedChanges());
}

void KeyValueStore::checkpoint() {
    if (!save()) return;
    // Busy only when the worker is checkpointing already, which does the same work.
    sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool KeyValueStore::finish() {
    if (!db_ || readOnly_) return true;  // said when it was opened
    if (commitPending()) {
        sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        return true;
    }
    saveFailing_ = true;
    if (!lossReported_)
        log::error("store " + file_.string() + ": save failed at quit (" + saveError_ + "); not kept: " +
                   unsavedChanges());
    lossReported_ = true;
    return false;
}

}  // namespace engine
