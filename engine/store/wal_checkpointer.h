#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

// Folds a database's write-ahead log into the main file from a worker thread with its own
// connection, so that a long session of frequent saves cannot grow the log without bound
// while the saving thread never runs a checkpoint itself.
class WalCheckpointer {
public:
    explicit WalCheckpointer(std::filesystem::path file);
    ~WalCheckpointer();  // waits for a running checkpoint, then stops
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for one passive checkpoint soon; cheap and never blocks on the disk.
    void request();
    // Checkpoints that ran to the end of the log.
    int completed() const { return completed_.load(std::memory_order_relaxed); }

private:
    void run();
    void checkpointOnce();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;  // owned by the worker thread
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::atomic<int> completed_{0};
    std::thread thread_;
};

}  // namespace engine
