#pragma once

#include <filesystem>
#include <string>

namespace app {

// The folder of the saved game: the one asked for, or the per-user data folder.
std::filesystem::path saveFolder(const std::string& requested);

}  // namespace app
