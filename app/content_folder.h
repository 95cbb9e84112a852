#pragma once

#include <filesystem>
#include <string>

namespace app {

// The content folder: the one asked for, else the repository's content/ found beside the
// executable or at the source folder it was built from. Empty when none exists.
std::filesystem::path contentFolder(const std::string& asked);

}  // namespace app
