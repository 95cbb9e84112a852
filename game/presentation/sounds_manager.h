#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <vector>

namespace game {

// Named clips of the level-game frame, each played on a source the caller passes.
class SoundsManager : public engine::Component {
public:
    // The manager of the scene loaded last; none once it is gone.
    static inline SoundsManager* instance = nullptr;

    engine::AudioClip* levelWinSound = nullptr;
    engine::AudioClip* levelFailSound = nullptr;
    std::vector<engine::AudioClip*> coinCollectSounds;
    std::vector<engine::AudioClip*> bonusCollectSounds;
    engine::AudioClip* buttonClipSound = nullptr;
    engine::AudioClip* gemCollectSound = nullptr;
    std::vector<engine::AudioClip*> humanKillSounds;
    engine::AudioClip* selectionSound = nullptr;
    engine::AudioClip* hitSound = nullptr;
    engine::AudioClip* backGroundSound = nullptr;
    engine::AudioClip* achivementSound = nullptr;
    engine::AudioSource* AS = nullptr;

    static void describe(engine::FieldList<SoundsManager>& f) {
        f.field("levelWinSound", &SoundsManager::levelWinSound);
        f.field("levelFailSound", &SoundsManager::levelFailSound);
        f.field("coinCollectSounds", &SoundsManager::coinCollectSounds);
        f.field("bonusCollectSounds", &SoundsManager::bonusCollectSounds);
        f.field("buttonClipSound", &SoundsManager::buttonClipSound);
        f.field("gemCollectSound", &SoundsManager::gemCollectSound);
        f.field("humanKillSounds", &SoundsManager::humanKillSounds);
        f.field("selectionSound", &SoundsManager::selectionSound);
        f.field("hitSound", &SoundsManager::hitSound);
        f.field("backGroundSound", &SoundsManager::backGroundSound);
        f.field("achivementSound", &SoundsManager::achivementSound);
        f.field("AS", &SoundsManager::AS);
    }

    void PlayLevelWinSound(engine::AudioSource* AS);
    void PlayLevelFailSound(engine::AudioSource* AS);
    void PlayCoinCollectSound(engine::AudioSource* AS);
    void PlayBonusCollectSound(engine::AudioSource* AS);
    void PlayButtonClipSound(engine::AudioSource* AS);
    void PlayGemCollectSound(engine::AudioSource* AS);
    void PlayHumanKillSounds(engine::AudioSource* AS);
    void PlaySelectionSound(engine::AudioSource* AS);
    void PlayHitSound(engine::AudioSource* AS);
    void PlayBackGroundSound(engine::AudioSource* AS);
    void PlayAchivementSound(engine::AudioSource* AS);
    // Plays A once from the start on AS; nothing when either is missing or AS is muted.
    void PlaySound(const engine::AudioClip* A, engine::AudioSource* AS);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void playNamed(const engine::AudioClip* clip, engine::AudioSource* AS);
    // A random entry, or none (with one warning) when the list is empty.
    const engine::AudioClip* pick(const std::vector<engine::AudioClip*>& clips, const char* name);

    bool emptyWarned_ = false;
};

}  // namespace game
