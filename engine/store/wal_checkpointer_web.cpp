#include "engine/store/wal_checkpointer.h"

namespace engine {

// The browser build has no threads (a plain static server cannot give a page the isolation that
// shared memory needs), and its files live in memory, where a checkpoint costs little: the app
// checkpoints on the main thread before it writes the store out to the page's storage.
WalCheckpointer::WalCheckpointer(std::filesystem::path file) : file_(std::move(file)) {}

WalCheckpointer::~WalCheckpointer() = default;

void WalCheckpointer::request() {}

void WalCheckpointer::run() {}

void WalCheckpointer::checkpointOnce() {}

}  // namespace engine
