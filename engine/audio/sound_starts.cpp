#include "engine/audio/sound_starts.h"

#include <algorithm>

namespace engine {

void SoundStarts::add(std::string_view clip, double time) {
    // A world plays a few dozen clips: a scan finds the name sooner than a map would.
    auto it = std::find(names_.begin(), names_.end(), clip);
    if (it == names_.end()) it = names_.insert(names_.end(), std::string(clip));
    starts_.push_back({static_cast<std::uint32_t>(it - names_.begin()), time});
}

}  // namespace engine
