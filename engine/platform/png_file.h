#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// 8-bit RGB pixels, rows top to bottom.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 3
};

// Writes the image as a PNG file. Returns false (with the reason in `error`) when it cannot.
bool writePng(const std::filesystem::path& file, const RgbImage& image, std::string* error = nullptr);

// Reads a PNG written by writePng (8-bit RGB, no interlace); for tests and tools.
bool readPng(const std::filesystem::path& file, RgbImage& image, std::string* error = nullptr);

}  // namespace engine
