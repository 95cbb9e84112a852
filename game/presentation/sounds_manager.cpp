/*
 * Plays sound clips on audio sources that the caller supplies. The named methods go through
 * playNamed, which sets full volume and leaves the last checks and the start to PlaySound. Those
 * backed by a list first let pick choose an entry.
 */
#include "game/presentation/sounds_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace game {

void SoundsManager::onCreate() { instance = this; }

// The comparison matters when a newer manager has already taken over instance: destroying the
// older one must leave the newer one reachable.
void SoundsManager::onDestroy() {
    // No dangling manager once its scene is gone.
    if (instance == this) instance = nullptr;
}

void SoundsManager::PlaySound(const engine::AudioClip* A, engine::AudioSource* AS) {
    if (!A || !AS || AS->mute()) return;
    AS->setClip(A);
    AS->setLoop(false);
    AS->play();
}

void SoundsManager::playNamed(const engine::AudioClip* clip, engine::AudioSource* AS) {
    if (!AS) return;
    // Overwrites whatever volume the source had, even if PlaySound then declines; a direct
    // PlaySound call leaves the volume alone.
    AS->setVolume(1.0f);
    PlaySound(clip, AS);
}

const engine::AudioClip* SoundsManager::pick(const std::vector<engine::AudioClip*>& clips, const char* name) {
    if (clips.empty()) {
        if (!emptyWarned_) engine::log::warning(object().name + ": SoundsManager." + name + " is empty");
        // One flag serves all the lists, so after the first warning a different empty list stays
        // silent too.
        emptyWarned_ = true;
        return nullptr;
    }
    // Relies on the integer range leaving out its upper bound: with three clips the index must be
    // 0, 1 or 2.
    return clips[static_cast<std::size_t>(runtime().random.range(0, static_cast<int>(clips.size())))];
}

void SoundsManager::PlayLevelWinSound(engine::AudioSource* AS) { playNamed(levelWinSound, AS); }
void SoundsManager::PlayLevelFailSound(engine::AudioSource* AS) { playNamed(levelFailSound, AS); }
void SoundsManager::PlayCoinCollectSound(engine::AudioSource* AS) {
    // Tests the source before pick, so a call without one neither uses up a random number nor
    // spends the single warning.
    if (AS) playNamed(pick(coinCollectSounds, "coinCollectSounds"), AS);
}
void SoundsManager::PlayBonusCollectSound(engine::AudioSource* AS) {
    if (AS) playNamed(pick(bonusCollectSounds, "bonusCollectSounds"), AS);
}
void SoundsManager::PlayButtonClipSound(engine::AudioSource* AS) { playNamed(buttonClipSound, AS); }
void SoundsManager::PlayGemCollectSound(engine::AudioSource* AS) { playNamed(gemCollectSound, AS); }
void SoundsManager::PlayHumanKillSounds(engine::AudioSource* AS) {
    if (AS) playNamed(pick(humanKillSounds, "humanKillSounds"), AS);
}
void SoundsManager::PlaySelectionSound(engine::AudioSource* AS) { playNamed(selectionSound, AS); }
void SoundsManager::PlayHitSound(engine::AudioSource* AS) { playNamed(hitSound, AS); }
void SoundsManager::PlayBackGroundSound(engine::AudioSource* AS) { playNamed(backGroundSound, AS); }
void SoundsManager::PlayAchivementSound(engine::AudioSource* AS) { playNamed(achivementSound, AS); }

}  // namespace game
