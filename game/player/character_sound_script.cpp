/*
 * Turns clip events into sounds: each foot has its own source, and both look up their clips by the
 * current MaterialName. Foods are looked up by resource ID and use a third source. Each lookup
 * ends in the same helper, which picks a clip at random.
 */
#include "game/player/character_sound_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"

namespace game {

namespace {

// Loads one of `clips` at random into `source` and plays it; nothing when there is no clip.
void playOneOf(engine::Runtime& runtime, const std::vector<engine::AudioClip*>& clips, engine::AudioSource* source) {
    if (!source || clips.empty()) return;
    // The result is used directly as an index, so this relies on range leaving out its upper
    // bound: three clips need 0, 1 or 2.
    source->setClip(clips[static_cast<std::size_t>(runtime.random.range(0, static_cast<int>(clips.size())))]);
    source->play();
}

}  // namespace

void CharacterSoundScript::describe(engine::FieldList<CharacterSoundScript>& f) {
    f.field("footstepsoundclass", &CharacterSoundScript::footstepsoundclass);
    f.field("FootStep1audioSource", &CharacterSoundScript::FootStep1audioSource);
    f.field("FootStep2audioSource", &CharacterSoundScript::FootStep2audioSource);
    f.field("ResourceAudioSource", &CharacterSoundScript::ResourceAudioSource);
    f.field("resourcesound", &CharacterSoundScript::resourcesound);
    f.field("MaterialName", &CharacterSoundScript::MaterialName);
}

bool CharacterSoundScript::onMessage(std::string_view message, int value) {
    if (message == "FirstFootStep") { FirstFootStep(); return true; }
    if (message == "SecondFootStep") { SecondFootStep(); return true; }
    if (message == "DrinkSoundFunction") { DrinkSoundFunction(value); return true; }
    return false;
}

void CharacterSoundScript::FootStepFunction(engine::AudioSource* audioSource) {
    for (const FootStepSoundClass& entry : footstepsoundclass) {
        // The first entry with the name decides, even if its clip list is empty; later duplicates
        // are ignored. An unlisted material makes no sound.
        if (entry.MaterialName != MaterialName) continue;
        playOneOf(runtime(), entry.FootSoundList, audioSource);
        return;
    }
}

void CharacterSoundScript::DrinkSoundFunction(int ID) {
    // Every matching entry restarts the source, so the last one is heard.
    for (const ResourceSound& entry : resourcesound)
        if (entry.ResourceID == ID) playOneOf(runtime(), entry.audioclip, ResourceAudioSource);
}

}  // namespace game
