#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

#include <vector>

namespace game {

// The sound router: hands out the sources of three pools in turn (hits, collected items, spent
// items), plus one source for single-shot sounds and the weapon-upgrade source. It never plays.
class AudioSourceScript : public engine::Component {
public:
    using WeaponUpgradeSound = engine::Event<engine::AudioSource*()>;
    static inline WeaponUpgradeSound UpgradeWeaponSoundEffectD;

    engine::AudioSource* SingleAudioSource = nullptr;
    std::vector<engine::AudioSource*> ResourcesHitAudioSource;
    std::vector<engine::AudioSource*> ResourcesCollectAudioSource;
    std::vector<engine::AudioSource*> ResourcesUseAudioSource;
    engine::AudioSource* UpgradeWeaponSoundEffect = nullptr;

    // Index of the source of each pool handed out last; -1 before the first.
    int ResourceHitAudioSourceCounter = -1;
    int ResourceCollectAudioSourceCounter = -1;
    int ResourceUseAudioSourceCounter = -1;

    static void describe(engine::FieldList<AudioSourceScript>& f) {
        f.field("SingleAudioSource", &AudioSourceScript::SingleAudioSource);
        f.field("ResourcesHitAudioSource", &AudioSourceScript::ResourcesHitAudioSource);
        f.field("ResourcesCollectAudioSource", &AudioSourceScript::ResourcesCollectAudioSource);
        f.field("ResourcesUseAudioSource", &AudioSourceScript::ResourcesUseAudioSource);
        f.field("UpgradeWeaponSoundEffect", &AudioSourceScript::UpgradeWeaponSoundEffect);
    }

    // An empty pool yields none (and one warning), which callers treat like no router at all.
    engine::AudioSource* GetResourcesHitAudioSource();
    engine::AudioSource* GetResourcesCollectAudioSource();
    engine::AudioSource* GetResourcesUseAudioSource();
    engine::AudioSource* GetSingleAudioSource();
    engine::AudioSource* WeaponUpgradeS();

protected:
    void onEnable() override;

private:
    engine::AudioSource* next(std::vector<engine::AudioSource*>& pool, int& counter, bool& warned, const char* name);

    bool hitWarned_ = false, collectWarned_ = false, useWarned_ = false;

    engine::Subscriptions handlers_{this};
};

}  // namespace game
