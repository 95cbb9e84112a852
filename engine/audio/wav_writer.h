#pragma once

#include <filesystem>

namespace engine {

class AudioClip;

// Writes a clip as a 16-bit mono PCM WAV file, for listening to it. False when the file
// cannot be written.
bool writeWav(const AudioClip& clip, const std::filesystem::path& file);

}  // namespace engine
