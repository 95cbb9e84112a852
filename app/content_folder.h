#pragma once

#include <filesystem>
#include <string>

namespace app {

// The content folder: the one asked for, else the repository's content/ found beside the
// executable or at the source folder it was built from. Empty when none exists.
std::filesystem::path contentFolder(const std::string& asked);

// Why `dir` cannot be played or checked, naming the path: it is missing or not a folder, holds
// no scene, or a content file's name is taken by something other than a file. Empty when usable.
std::string contentFolderProblem(const std::filesystem::path& dir);

}  // namespace app
