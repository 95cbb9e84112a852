#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_recipe.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Clips by name, each synthesised from its registered recipe the first time it is asked for
// and then kept for the life of the library, at a stable address.
class ClipLibrary {
public:
    // The process's library, which content and audio sources look clips up in.
    static ClipLibrary& shared();

    ClipLibrary() = default;
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // False (and logged) for an empty or taken name, a length that is not positive or no draw
    // function; the first recipe of a name stays.
    bool add(ClipRecipe recipe);

    // Null for a name that is no clip. Not const only because asset fields hold plain pointers.
    AudioClip* find(std::string_view name);
    bool has(std::string_view name) const;
    // In the order they were added.
    std::vector<std::string> names() const;

private:
    mutable std::mutex mutex_;
    std::vector<ClipRecipe> recipes_;
    std::map<std::string, std::size_t, std::less<>> index_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> built_;
};

}  // namespace engine
