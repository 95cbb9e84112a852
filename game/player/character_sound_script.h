#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/player/foot_step_sound_class.h"
#include "game/player/resource_sound.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

// The player's own sounds: a footstep per foot of the run clip, chosen by the ground material
// under the character, and the eat or drink sound of a food.
class CharacterSoundScript : public engine::Component {
public:
    std::vector<FootStepSoundClass> footstepsoundclass;
    engine::AudioSource* FootStep1audioSource = nullptr;
    engine::AudioSource* FootStep2audioSource = nullptr;
    engine::AudioSource* ResourceAudioSource = nullptr;
    std::vector<ResourceSound> resourcesound;
    std::string MaterialName;  // the ground under the character, kept by CharacterFootStepScript

    static void describe(engine::FieldList<CharacterSoundScript>& f);

    // Clip events of the run clip.
    void FirstFootStep() { FootStepFunction(FootStep1audioSource); }
    void SecondFootStep() { FootStepFunction(FootStep2audioSource); }
    void FootStepFunction(engine::AudioSource* audioSource);
    void DrinkSoundFunction(int ID);

    bool onMessage(std::string_view message, int value) override;
};

}  // namespace game
