#pragma once

#include <filesystem>
#include <string>

namespace app {

// The folder of the saved game: the one asked for, or the per-user data folder (which the
// platform layer makes as it names it). Nothing is made for a folder asked for.
std::filesystem::path saveFolder(const std::string& requested);

// The saved game's file in `folder`.
std::filesystem::path saveFile(const std::filesystem::path& folder);

}  // namespace app
