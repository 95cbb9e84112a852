#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/fields.h"

#include <vector>

namespace game {

// The eat or drink clips of one food resource.
struct ResourceSound {
    int ResourceID = 0;
    std::vector<engine::AudioClip*> audioclip;  // one is picked at random per use

    static void describe(engine::FieldList<ResourceSound>& f) {
        f.field("ResourceID", &ResourceSound::ResourceID);
        f.field("audioclip", &ResourceSound::audioclip);
    }
};

}  // namespace game
