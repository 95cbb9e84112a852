/*
 * Plays a timed scale effect on one model and then hands control back to the station that asked
 * for it. AnimationStart zeroes the model and starts a routine, which drives tweens through
 * scaleTo and sleeps between them. The station pointer travels with the routine so that its last
 * step can call ValueDetectFunction.
 */
#include "game/stations/weapon_scale_up_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_service.h"
#include "game/presentation/audio_source_script.h"
#include "game/stations/weapon_upgrade_building_script.h"

namespace game {

void WeaponScaleUpScript::describe(engine::FieldList<WeaponScaleUpScript>& f) {
    f.field("WeaponObject", &WeaponScaleUpScript::WeaponObject);
    f.field("ParticleObject", &WeaponScaleUpScript::ParticleObject);
    f.field("DefaulTime", &WeaponScaleUpScript::DefaulTime);
    f.field("DefaultScale", &WeaponScaleUpScript::DefaultScale);
    f.field("ScaleUpTime", &WeaponScaleUpScript::ScaleUpTime);
    f.field("ScaleUp", &WeaponScaleUpScript::ScaleUp);
    f.field("ScaleDownDuration", &WeaponScaleUpScript::ScaleDownDuration);
}

void WeaponScaleUpScript::scaleTo(glm::vec3 to, float duration) {
    if (WeaponObject) engine::TweenService::of(scene()).scale(*WeaponObject, to, {.duration = duration});
}

void WeaponScaleUpScript::AnimationStart(WeaponUpgradeBuildingScript* station) {
    if (WeaponObject) WeaponObject->localScale = glm::vec3(0.0f);
    startRoutine("AnimationStartTimeDelay", AnimationStartTimeDelay(station));
}

engine::Routine WeaponScaleUpScript::AnimationStartTimeDelay(WeaponUpgradeBuildingScript* station) {
    scaleTo(ScaleUp, ScaleUpTime);
    co_await engine::waitSeconds(ScaleUpTime / 2.0f);
    if (ParticleObject) ParticleObject->setActive(true);
    if (engine::AudioSource* sound = AudioSourceScript::UpgradeWeaponSoundEffectD.raise()) sound->play();
    co_await engine::waitSeconds(ScaleUpTime / 2.0f);
    scaleTo(DefaultScale, DefaulTime);
    // This wait counts from the start of the settling tween, because scaleTo returns at once: with
    // a ScaleDownDuration of 1 and a DefaulTime of 0.15 the model rests for 0.85 s.
    co_await engine::waitSeconds(ScaleDownDuration);
    scaleTo(glm::vec3(0.0f), ScaleUpTime);
    if (ParticleObject) ParticleObject->setActive(false);
    // The station refuses presses and new prices until this call clears its EffectStartCheck.
    if (station) station->ValueDetectFunction();
}

}  // namespace game
