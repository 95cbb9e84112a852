/*
 * Answers requests for a sound source by handing out pointers; the caller does the playing.
 * onEnable binds one getter to each of five events, four on DelegateScript and one of its own. The
 * three pool getters share next, each passing its own counter and warning flag, so the pools
 * rotate and warn independently, while the other two return a fixed source that may be null.
 */
#include "game/presentation/audio_source_script.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/delegate_script.h"

namespace game {

void AudioSourceScript::onEnable() {
    handlers_.add<&AudioSourceScript::GetResourcesHitAudioSource>(DelegateScript::resourceshitaudiosource);
    handlers_.add<&AudioSourceScript::GetResourcesCollectAudioSource>(DelegateScript::resourcescollectaudiosource);
    handlers_.add<&AudioSourceScript::GetResourcesUseAudioSource>(DelegateScript::resourcesuseaudiosource);
    handlers_.add<&AudioSourceScript::GetSingleAudioSource>(DelegateScript::singleaudiosourceplay);
    handlers_.add<&AudioSourceScript::WeaponUpgradeS>(UpgradeWeaponSoundEffectD);
}

engine::AudioSource* AudioSourceScript::next(std::vector<engine::AudioSource*>& pool, int& counter, bool& warned,
                                             const char* name) {
    if (pool.empty()) {
        if (!warned)
            engine::log::warning(object().name + ": AudioSourceScript." + name + " is empty; its sounds are not played");
        warned = true;
        return nullptr;
    }
    counter = counter + 1;
    // Wraps round: a pool of 3 goes -1, 0, 1, 2, 0. The check against the current size also brings
    // the counter back in range when the pool has become shorter.
    if (counter >= static_cast<int>(pool.size()) || counter < 0) counter = 0;
    return pool[static_cast<std::size_t>(counter)];
}

engine::AudioSource* AudioSourceScript::GetResourcesHitAudioSource() {
    return next(ResourcesHitAudioSource, ResourceHitAudioSourceCounter, hitWarned_, "ResourcesHitAudioSource");
}

engine::AudioSource* AudioSourceScript::GetResourcesCollectAudioSource() {
    return next(ResourcesCollectAudioSource, ResourceCollectAudioSourceCounter, collectWarned_,
                "ResourcesCollectAudioSource");
}

engine::AudioSource* AudioSourceScript::GetResourcesUseAudioSource() {
    return next(ResourcesUseAudioSource, ResourceUseAudioSourceCounter, useWarned_, "ResourcesUseAudioSource");
}

engine::AudioSource* AudioSourceScript::GetSingleAudioSource() { return SingleAudioSource; }

engine::AudioSource* AudioSourceScript::WeaponUpgradeS() { return UpgradeWeaponSoundEffect; }

}  // namespace game
