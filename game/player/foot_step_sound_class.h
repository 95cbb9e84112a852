#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/fields.h"

#include <string>
#include <vector>

namespace game {

// The footstep clips for one ground material.
struct FootStepSoundClass {
    std::string MaterialName;  // compared exactly with the ground material's name
    std::vector<engine::AudioClip*> FootSoundList;  // one is picked at random per step

    static void describe(engine::FieldList<FootStepSoundClass>& f) {
        f.field("MaterialName", &FootStepSoundClass::MaterialName);
        f.field("FootSoundList", &FootStepSoundClass::FootSoundList);
    }
};

}  // namespace game
