/*
 * Parses a write-ahead log byte by byte to find commits that SQLite would pass over silently. The
 * header is checked first, since its salts and checksum are what the frames are judged against.
 * The frames are then read in order with one running checksum until the first bad one. Past that
 * point the scan only counts later commits of the same round, and that count decides whether
 * damage is reported.
 */
#include "engine/store/wal_damage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;

// Each byte is widened before its shift: as a plain int, a byte of 0x80 or more shifted by 24
// would reach the sign bit.
std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

std::uint32_t littleEndian32(const unsigned char* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | std::uint32_t{p[0]};
}

// The log's running checksum: pairs of words, big-endian when the magic's low bit is set; each
// frame's carries on from the one before it, the first frame's from the header's.
struct Checksum {
    bool bigEndian = false;
    std::uint32_t s0 = 0, s1 = 0;

    // The sums wrap modulo 2^32, and s1 must use the s0 just updated. Sizes must be multiples of
    // 8, as a shorter rest is ignored; 8, 24 and a page size all are.
    void add(const unsigned char* bytes, std::size_t size) {
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            s0 += word(bytes + i) + s1;
            s1 += word(bytes + i + 4) + s0;
        }
    }
    // The stored sums are big-endian whatever word order the magic selects.
    bool matches(const unsigned char* stored) const {
        return s0 == bigEndian32(stored) && s1 == bigEndian32(stored + 4);
    }
    std::uint32_t word(const unsigned char* p) const { return bigEndian ? bigEndian32(p) : littleEndian32(p); }
};

}  // namespace

WalDamage findWalDamage(const std::filesystem::path& log) {
    std::error_code ec;
    const auto status = std::filesystem::status(log, ec);
    if (ec || !std::filesystem::exists(status)) return {};
    // Opening a FIFO would wait for a writer that never comes.
    if (!std::filesystem::is_regular_file(status)) return {WalDamage::Kind::Header, "it is not a file"};
    const auto size = std::filesystem::file_size(log, ec);
    if (ec || size == 0) return {};
    std::ifstream in(log, std::ios::binary);
    if (!in) return {};

    std::array<unsigned char, kHeaderSize> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    if (in.gcount() < static_cast<std::streamsize>(header.size()))
        return {WalDamage::Kind::Header, "its header is cut short"};
    const std::uint32_t magic = bigEndian32(&header[0]);
    const std::uint32_t pageSize = bigEndian32(&header[8]);
    // Masking the low bit accepts both word orders. The page size bounds also limit the frame
    // buffer allocated below.
    if ((magic & ~1u) != 0x377f0682u || bigEndian32(&header[4]) != 3007000u || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0)
        return {WalDamage::Kind::Header, "its header is not a write-ahead log header"};
    Checksum checksum{(magic & 1u) != 0};
    checksum.add(header.data(), 24);
    if (!checksum.matches(&header[24])) return {WalDamage::Kind::Header, "its header checksum is wrong"};

    // Frames up to the first bad one are read; commits of this round after it are not.
    std::vector<unsigned char> frame(kFrameHeaderSize + pageSize);
    const auto sameRound = [&] { return std::equal(&frame[8], &frame[16], &header[16]); };
    const auto endsCommit = [&] { return bigEndian32(&frame[4]) != 0; };
    long frames = 0;
    long firstBad = 0;  // 1-based; 0 while every frame so far is good
    long droppedCommits = 0;
    // A partial last frame fails this read and ends the loop uncounted.
    while (in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()))) {
        ++frames;
        // The checksum chain is broken here, so later frames are judged by salts and commit mark
        // alone.
        if (firstBad) {
            if (sameRound() && endsCommit()) ++droppedCommits;
            continue;
        }
        // The salts and the stored checksum, bytes 8 to 23, are not summed.
        checksum.add(frame.data(), 8);
        checksum.add(frame.data() + kFrameHeaderSize, pageSize);
        if (!sameRound() || bigEndian32(&frame[0]) == 0 || !checksum.matches(&frame[16])) firstBad = frames;
    }
    if (droppedCommits == 0) return {};
    // With 4096-byte pages and frame 3 bad, readable is 32 + 2 * 4120 = 8272.
    return {WalDamage::Kind::Frames,
            "frame " + std::to_string(firstBad) + " of " + std::to_string(frames) + " is damaged, with " +
                std::to_string(droppedCommits) + (droppedCommits == 1 ? " later save" : " later saves") + " behind it",
            kHeaderSize + static_cast<std::uintmax_t>(firstBad - 1) * frame.size()};
}

}  // namespace engine
