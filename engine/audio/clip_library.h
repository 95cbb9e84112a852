#pragma once

#include "engine/audio/audio_clip.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's clips by name ("hit_wood", "collect", ...). Each is synthesised the first time
// it is asked for and then kept for the life of the process, at a stable address.
class ClipLibrary {
public:
    static ClipLibrary& shared();

    // Null for a name that is no clip. Not const only because asset fields hold plain pointers.
    AudioClip* find(std::string_view name);
    bool has(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    ClipLibrary() = default;

    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> built_;
};

}  // namespace engine
