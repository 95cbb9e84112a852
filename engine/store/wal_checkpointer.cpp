#include "engine/store/wal_checkpointer.h"

#include <sqlite3.h>

#include <chrono>

namespace engine {

WalCheckpointer::WalCheckpointer(std::filesystem::path file) : file_(std::move(file)) {
    thread_ = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::request() {
    {
        std::lock_guard lock(mutex_);
        if (requested_) return;
        requested_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) break;
        requested_ = false;  // a request during the pass asks for one more (new frames came)
        lock.unlock();
        checkpointOnce();
        lock.lock();
        // A writer that outruns the passes would otherwise get one disk sync after another.
        wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stopping_; });
    }
    lock.unlock();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void WalCheckpointer::checkpointOnce() {
    if (!db_) {
        // No create flag: the saving connection made the file; a missing file means it is gone.
        if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            return;
        }
        // A connection checkpoints only once a read has shown it the log.
        sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    // Passive: takes no lock the writer needs, so saves go on while frames are copied. Once every
    // frame is copied, the writer's next commit starts the log again from its beginning.
    int logFrames = 0;
    int copiedFrames = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    if (rc == SQLITE_OK && logFrames >= 0 && copiedFrames == logFrames) completed_.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
