#pragma once

#include "engine/content/content_error.h"

#include <cstddef>
#include <filesystem>

namespace engine {

class AssetLibrary;
class Runtime;

// Objects a background load builds per frame.
// Small enough that a loading bar fills over several frames even for a world that builds quickly.
inline constexpr std::size_t kObjectsPerLoadStep = 20;

// Registers every scene file of the library's folder under its name. Each load reads the file
// again and logs its problems; a background load builds it over several frames.
void registerContentScenes(Runtime& runtime, AssetLibrary& assets);

// Loads every data, prefab and scene file of a content folder and returns every problem found.
ContentErrors validateContent(const std::filesystem::path& contentDir);

}  // namespace engine
