/*
 * Writes and reads 8-bit RGB images as PNG, with zlib doing the compression. Writing puts a filter
 * byte before each row, deflates all rows into one IDAT chunk and builds the whole file in memory
 * before opening the target. Reading walks the chunks, joins the IDAT data, inflates it, then
 * undoes the row filters from top to bottom, because a row may be predicted from the one above.
 * Both return false on failure and leave a reason in error unless it is null.
 */
#include "engine/platform/png_file.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores integers with the highest byte first: 258 becomes 0, 0, 1, 2.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

std::uint32_t getU32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The length counts the data alone, while the checksum covers type and data but not the length;
// start marks where that span begins.
void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    putU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const auto crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    putU32(out, static_cast<std::uint32_t>(crc));
}

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

bool writePng(const std::filesystem::path& file, const RgbImage& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 3)
        return fail(error, "image size does not match its pixels");

    // Each row starts with filter type 0 (none); the pictures are flat-shaded, so deflate does well.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
    std::vector<std::uint8_t> raw;
    // One extra byte per row holds the filter type: a 2 by 2 image has 12 pixel bytes and 14 raw
    // ones.
    raw.reserve((rowBytes + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const auto* row = image.pixels.data() + y * rowBytes;
        raw.insert(raw.end(), row, row + rowBytes);
    }
    // packedSize goes in as the buffer's capacity and comes back as the bytes used, hence the
    // resize after compressing.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return fail(error, "deflate failed");
    packed.resize(packedSize);

    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> header;
    putU32(header, static_cast<std::uint32_t>(image.width));
    putU32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit, truecolour, deflate, adaptive, no interlace
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});

    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f) return fail(error, "cannot open " + file.string() + " for writing");
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f) return fail(error, "cannot write " + file.string());
    return true;
}

bool readPng(const std::filesystem::path& file, RgbImage& image, std::string* error) {
    std::ifstream f(file, std::ios::binary);
    if (!f) return fail(error, "cannot open " + file.string());
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature.data(), 8) != 0)
        return fail(error, "not a PNG file");

    std::vector<std::uint8_t> packed;
    int width = 0, height = 0;
    std::size_t pos = 8;
    // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each. This condition
    // also keeps the subtraction in the length check from wrapping below zero.
    while (pos + 12 <= bytes.size()) {
        const std::uint32_t length = getU32(&bytes[pos]);
        if (length > bytes.size() - pos - 12) return fail(error, "truncated chunk");
        const char* type = reinterpret_cast<const char*>(&bytes[pos + 4]);
        const std::uint8_t* data = &bytes[pos + 8];
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length < 13) return fail(error, "short header");
            width = static_cast<int>(getU32(data));
            height = static_cast<int>(getU32(data + 4));
            if (data[8] != 8 || data[9] != 2 || data[12] != 0) return fail(error, "only 8-bit RGB is read");
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The compressed stream may be split over several IDAT chunks at arbitrary points, so
            // the pieces are joined before inflating.
            packed.insert(packed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        pos += 12 + length;
    }
    // Sizes stay 0 when no header was found, and a stored value above the int range turns
    // negative, so both end here. The upper limit keeps the raw buffer at about 805 MB at most.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return fail(error, "bad image size");

    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> raw((rowBytes + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return fail(error, "bad image data");

    // Failures before this point leave the caller's image untouched; from here on it is
    // overwritten.
    image.width = width;
    image.height = height;
    image.pixels.assign(rowBytes * height, 0);
    // The row above the first one counts as all zeros.
    std::vector<std::uint8_t> prev(rowBytes, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t filter = raw[y * (rowBytes + 1)];
        const std::uint8_t* in = &raw[y * (rowBytes + 1) + 1];
        std::uint8_t* row = &image.pixels[y * rowBytes];
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // These are the decoded bytes to the left, above and above left; left means 3 bytes
            // back, the same channel of the previous pixel.
            const int a = i >= 3 ? row[i - 3] : 0, b = prev[i], c = i >= 3 ? prev[i - 3] : 0;
            int pred = 0;
            switch (filter) {
                case 0: pred = 0; break;
                case 1: pred = a; break;
                case 2: pred = b; break;
                case 3: pred = (a + b) / 2; break;
                case 4: {
                    // Picks the neighbour closest to a + b - c, with ties going to a, then b. For
                    // a = 10, b = 20, c = 12, p is 18 and the distances are 8, 2 and 6, so b is
                    // used.
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                    break;
                }
                default: return fail(error, "bad row filter");
            }
            // The sum wraps at 256 as the filters require: 250 + 10 gives 4.
            row[i] = static_cast<std::uint8_t>(in[i] + pred);
        }
        std::memcpy(prev.data(), row, rowBytes);
    }
    return true;
}

}  // namespace engine
