#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// What in a write-ahead log SQLite would drop without a word. It takes a log with a bad header
// for an empty one, and reads frames only up to the first bad one: a later write starts over
// there. A torn tail (a partial last frame, what a crash mid-write leaves) is no damage, nor
// are frames of an earlier round of the log (other salts) behind the current ones, nor frames
// of this round that end no commit (what a save that failed and was rolled back leaves).
struct WalDamage {
    enum class Kind {
        None,
        Header,  // nothing of the log would be read
        Frames,  // commits of this round follow a bad frame: they would be dropped
    };
    Kind kind = Kind::None;
    std::string problem;         // why, to quote in a message
    std::uintmax_t readable = 0;  // Frames: the bytes up to the bad frame, all that SQLite reads
};

// Reads the log at `log` without SQLite; no log, an empty one or one that cannot be opened is None.
WalDamage findWalDamage(const std::filesystem::path& log);

}  // namespace engine
