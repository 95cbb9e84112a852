#pragma once

#include "engine/content/content_error.h"

#include <filesystem>

namespace game {

// The stored keys that the plots, stations and harvestables of every world write, each formed
// from the world's number plus the object's own number; two objects that come to the same key
// (in one world or in two) would share their saved progress. Reports each such key once, naming
// both objects.
class StoredKeyCollisions {
public:
    static engine::ContentErrors check(const std::filesystem::path& contentDir);
};

}  // namespace game
