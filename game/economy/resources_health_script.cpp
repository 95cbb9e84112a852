/*
 * Runs a harvestable from its first hit until it grows back or stays used up. A hit below the
 * required weapon level just raises a text; an accepted one drops a fruit, or lowers health,
 * updates the stage shown and pays out. Health at or below zero starts a timed routine that either
 * restores the harvestable or stores a used-up flag and unlocks the linked object. onStart has to
 * come first, because it derives the health and stage threshold and reads that flag back. The
 * player's reach list is kept in step through the remove event and the SetID message.
 */
#include "game/economy/resources_health_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/saturating_int.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/core/game_store.h"
#include "game/creatures/ai_movement_script.h"
#include "game/creatures/helper_ai_movement_script.h"
#include "game/economy/pooling_script.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"
#include "game/economy/resources_health_data.h"
#include "game/economy/scale_data.h"
#include "game/guidance/metal_on_boarding_script.h"

#include <algorithm>

namespace game {

namespace {
constexpr int kMetalResource = 2;
constexpr const char* kFirstUpgradeKey = "FirstTimeWeaponUpgrade";
}  // namespace

void ResourcesHealthScript::describe(engine::FieldList<ResourcesHealthScript>& f) {
    // This function hides the base class's describe, so the inherited fields are listed by calling
    // it explicitly.
    ShakeObjectScript::describe(f);
    f.field("resourcehealthdata", &ResourcesHealthScript::resourcehealthdata);
    f.field("BodyParts", &ResourcesHealthScript::BodyParts);
    f.field("AppleTreeRequired", &ResourcesHealthScript::AppleTreeRequired);
    f.field("AppleObject", &ResourcesHealthScript::AppleObject);
    f.field("AppleTreePosition", &ResourcesHealthScript::AppleTreePosition);
    f.field("TempIndexSave", &ResourcesHealthScript::TempIndexSave);
    f.field("tempHealth", &ResourcesHealthScript::tempHealth);
    f.field("InnerBody", &ResourcesHealthScript::InnerBody);
    f.field("boxcollider", &ResourcesHealthScript::boxcollider);
    f.field("scaledata", &ResourcesHealthScript::scaledata);
    f.field("TempResourceID", &ResourcesHealthScript::TempResourceID);
    f.field("ObjectDataStoreString", &ResourcesHealthScript::ObjectDataStoreString);
    f.field("AICharacter", &ResourcesHealthScript::AICharacter);
    f.field("ResourcesNotCutCheck", &ResourcesHealthScript::ResourcesNotCutCheck);
    f.field("OnboardingCheck", &ResourcesHealthScript::OnboardingCheck);
    f.field("CaveAreaCheck", &ResourcesHealthScript::CaveAreaCheck);
    f.field("AmountCheck", &ResourcesHealthScript::AmountCheck);
    f.field("bodycounter", &ResourcesHealthScript::bodycounter);
    f.field("JustOneTimeRun", &ResourcesHealthScript::JustOneTimeRun);
    f.field("TempWeaponLevel", &ResourcesHealthScript::TempWeaponLevel);
    f.field("calculatevalue", &ResourcesHealthScript::calculatevalue);
    f.field("PerBodyCounter", &ResourcesHealthScript::PerBodyCounter);
    f.field("valueCountBodyPart", &ResourcesHealthScript::valueCountBodyPart);
    f.field("HitCountForRegenerate", &ResourcesHealthScript::HitCountForRegenerate);
    f.field("OneTimeRun", &ResourcesHealthScript::OneTimeRun);
}

// Messages are matched by exact name, and an unknown one returns false. GetWeaponLevel stores the
// value it is sent; UnLockResource ignores it.
bool ResourcesHealthScript::onMessage(std::string_view message, int value) {
    if (message == "GetWeaponLevel") { GetWeaponLevel(value); return true; }
    if (message == "GetHit") { GetHit(value); return true; }
    if (message == "SetID") { SetID(value); return true; }
    if (message == "UnLockResource") { UnLockResource(); return true; }
    return false;
}

int ResourcesHealthScript::worldNumber() const {
    return GameControllerScript::Instance ? GameControllerScript::Instance->WordID : 0;
}

int ResourcesHealthScript::storedInt(const char* key) const { return gameStore(*this).getInt(key, 0); }

// onStart reads and RegenerateTimeDelay writes under this key, so changing its format would lose
// flags already saved. World 1 with resource 2 and world 2 with resource 1 both begin with "3";
// ObjectDataStoreString has to tell such harvestables apart.
std::string ResourcesHealthScript::usedUpKey() const {
    const int id = resourcehealthdata ? resourcehealthdata->ResourceID : 0;
    return std::to_string(worldNumber() + id) + ObjectDataStoreString;
}

void ResourcesHealthScript::onStart() {
    _startPos = object().position();
    if (!resourcehealthdata) {
        engine::log::warning(object().name + ": ResourcesHealthScript has no resourcehealthdata");
        return;
    }
    const ResourcesHealthData& D = *resourcehealthdata;
    tempHealth = D.Health;
    // The first stage costs nothing, so health is split over the changes between stages: Health 30
    // with 4 parts gives 10 per hit and a first threshold of 20. Division rounds down: Health 10
    // with 4 parts gives 3, so a fourth plain hit is needed.
    if (BodyParts.size() > 1) PerBodyCounter = D.Health / static_cast<int>(BodyParts.size() - 1);
    valueCountBodyPart = D.Health - PerBodyCounter;
    if (ResourcesNotCutCheck && boxcollider) boxcollider->setEnabled(false);
    // A harvestable used up for good in an earlier session is hidden again, and what it held is
    // freed again.
    if (gameStore(*this).getInt(usedUpKey(), 0) == 1) {
        object().setActive(false);
        unlockLink(LinkUnlock::FirstFound);
    }
    if (AppleTreeRequired) AppleRandomPositionSet();
}

void ResourcesHealthScript::unlockLink(LinkUnlock how) {
    if (!AICharacter) return;
    auto* creature = AICharacter->getComponent<AIMovementScript>();
    if (creature) creature->UnlockCharacter();
    if (creature && how == LinkUnlock::FirstFound) return;
    // The helper is tried first, and a linked harvestable is unlocked just when there is no
    // helper.
    if (auto* helper = AICharacter->getComponent<HelperAIMovementScript>()) helper->UnlockCharacter();
    else if (auto* res = AICharacter->getComponent<ResourcesHealthScript>()) res->UnLockResource();
}

void ResourcesHealthScript::UnLockResource() {
    // Clearing the flag as well as enabling the collider makes the start order harmless: if this
    // runs before the linked harvestable's own onStart, that onStart no longer switches the
    // collider off.
    ResourcesNotCutCheck = false;
    if (boxcollider) boxcollider->setEnabled(true);
}

// Gives the fruits distinct random places. TempIndexSave holds the place indices already taken in
// this round and is cleared first, so a regrown tree can use all its places again.
void ResourcesHealthScript::AppleRandomPositionSet() {
    TempIndexSave.clear();
    const int places = static_cast<int>(AppleTreePosition.size());
    for (engine::SceneObject* fruit : AppleObject) {
        // A fruit without a free place stays hidden instead of drawing for ever.
        if (static_cast<int>(TempIndexSave.size()) >= places) {
            if (fruit) fruit->setActive(false);
            continue;
        }
        int index = runtime().random.range(0, places);
        // Redraws until the index is unused. With 3 places and 0 and 2 taken, it repeats until it
        // draws 1; the check above guarantees that a free index remains.
        while (std::find(TempIndexSave.begin(), TempIndexSave.end(), index) != TempIndexSave.end())
            index = runtime().random.range(0, places);
        TempIndexSave.push_back(index);
        // A null fruit has already used up a place by now, so it counts towards the limit.
        if (!fruit) continue;
        if (engine::SceneObject* place = AppleTreePosition[static_cast<std::size_t>(index)]) {
            fruit->setPosition(place->position());
            fruit->setRotation(place->rotation());
        }
        fruit->setActive(true);
    }
    if (static_cast<int>(AppleObject.size()) > places)
        engine::log::warning(object().name + ": more fruits than places; the extra fruits stay hidden");
}

void ResourcesHealthScript::GetHit(int WeaponLevel) {
    if (ResourcesNotCutCheck) return;
    // A level stored by GetWeaponLevel takes precedence over the one sent with the hit, and it
    // alone earns the extra damage and yield in loseHealth.
    if (TempWeaponLevel >= 1) CalculateHealthValue(TempWeaponLevel, true);
    else CalculateHealthValue(WeaponLevel, false);
}

void ResourcesHealthScript::showStage(int index, bool shown) {
    if (index >= 0 && index < static_cast<int>(BodyParts.size()) && BodyParts[static_cast<std::size_t>(index)])
        BodyParts[static_cast<std::size_t>(index)]->setActive(shown);
}

// Applies one hit. Order matters in the staged branch: loseHealth sets the tempHealth that
// showStageForHealth compares and the calculatevalue that payOut pays. Fruit trees skip payOut and
// hand their fruit to the pool event instead.
void ResourcesHealthScript::CalculateHealthValue(int WeaponLevel, bool requiredWeaponCheck) {
    if (!resourcehealthdata) return;
    const ResourcesHealthData& D = *resourcehealthdata;
    if (WeaponLevel < D.WeaponLevelRequired) {
        showWeaponRequired(D);
        return;
    }
    Begin();
    if (AppleTreeRequired) {
        dropFruit(D);
    } else {
        loseHealth(D, WeaponLevel, requiredWeaponCheck);
        countHitTowardsRegrowth(D);
        showStageForHealth();
        playHitEffects(D);
        payOut(D);
    }
    if (tempHealth <= 0) useUp();
    // OneTimeRun is cleared before raising, so later hits on this object do not raise the event
    // again.
    if (D.ResourceID == kMetalResource && storedInt(kFirstUpgradeKey) == 1 && OneTimeRun) {
        OneTimeRun = false;
        MetalOnBoardingScript::arrowset.raise(1, false);
    }
}

void ResourcesHealthScript::showWeaponRequired(const ResourcesHealthData& D) {
    ResourcesDataScript::WeaponRequiredTextSpawn.raise(D.ResourceID, &object());
    // A key that was never stored reads as 0, so it takes this branch too.
    if (D.ResourceID == kMetalResource && storedInt(kFirstUpgradeKey) == 0) MetalOnBoardingScript::arrowset.raise(0, true);
}

// bodycounter is the index of the next fruit here, not a stage. Hits beyond the last fruit still
// lower health but drop nothing, and the weapon level adds no bonus.
void ResourcesHealthScript::dropFruit(const ResourcesHealthData& D) {
    tempHealth -= D.HealthDetect;
    calculatevalue = D.HealthDetect;
    if (bodycounter >= 0 && bodycounter < static_cast<int>(AppleObject.size())) {
        engine::SceneObject* fruit = AppleObject[static_cast<std::size_t>(bodycounter)];
        if (fruit) {
            fruit->setActive(false);
            PoolingScript::AppleSpawnFunction.raise(fruit);
        }
    }
    // One fruit per hit: stepping by the per-hit amount would skip fruits and leave them
    // hanging on a used-up tree.
    bodycounter += 1;
}

// The caller has already turned away levels below the required one, so extra is not negative. With
// PerBodyCounter 10, HealthDetect 1, required level 2 and a stored level of 4, extra is 2: health
// falls by 12 and the yield is 3.
void ResourcesHealthScript::loseHealth(const ResourcesHealthData& D, int weaponLevel, bool requiredWeaponCheck) {
    // A weapon above the level asked for takes and yields one more per level.
    // Saturating: a stored level near the int limit must not wrap to a negative amount.
    const int extra = requiredWeaponCheck ? engine::saturatingSub(weaponLevel, D.WeaponLevelRequired) : 0;
    tempHealth = engine::saturatingSub(tempHealth, engine::saturatingAdd(PerBodyCounter, extra));
    calculatevalue = engine::saturatingAdd(D.HealthDetect, extra);
}

void ResourcesHealthScript::countHitTowardsRegrowth(const ResourcesHealthData& D) {
    if (!D.RegenerationCheck) return;
    HitCountForRegenerate += 1;
    // Equality starts the wait once: with AfterHitRegenerate 3 the third hit starts it and the
    // fourth does not. regrow sets the count back to 0.
    if (HitCountForRegenerate == D.AfterHitRegenerate) RegenerateFunction();
}

void ResourcesHealthScript::showStageForHealth() {
    // With Health 30 and 4 parts, a hit to 20 meets the threshold 20, shows stage 1 and moves the
    // threshold to 10. A stronger hit still advances a single stage, and showStage ignores an
    // index past the end.
    if (tempHealth > valueCountBodyPart) return;
    valueCountBodyPart -= PerBodyCounter;
    showStage(bodycounter, false);
    // One stage per switch: stepping by the per-hit amount would run past the last stage and
    // leave a standing harvestable with nothing shown.
    bodycounter += 1;
    showStage(bodycounter, true);
}

void ResourcesHealthScript::playHitEffects(const ResourcesHealthData& D) {
    PoolingScript::ParticleSpawnFunction.raise(D.ResourceID, &object());
    engine::AudioSource* source = DelegateScript::resourceshitaudiosource.raise();
    // The source must pass through this event before playing, since that is where the resource's
    // clip is loaded.
    source = ResourcesDataScript::ResourceHitAudioSource.raise(D.ResourceID, source);
    if (source) source->play();
}

void ResourcesHealthScript::payOut(const ResourcesHealthData& D) {
    // Every second hit yields double.
    int amount = calculatevalue;
    // A calculatevalue of 3 pays 3, 6, 3, 6. regrow does not reset AmountCheck, so the alternation
    // carries over: after three hits, the regrown harvestable starts with a double one.
    if (!AmountCheck) {
        AmountCheck = true;
    } else {
        amount = engine::saturatingMul(2, calculatevalue);
        AmountCheck = false;
    }
    ResourcesDataScript::SpawnAmount.raise(D.ResourceID, amount, &object());
    ResourcesCurrencyScript::addcurrency.raise(D.ResourceID, amount);
}

void ResourcesHealthScript::useUp() {
    if (OnboardingCheck && JustOneTimeRun) {
        // Cleared before the controller is looked up, so the step counts as done even when there
        // is no controller.
        JustOneTimeRun = false;
        if (auto* controller = GameControllerScript::Instance) {
            if (CaveAreaCheck) {
                controller->OnBoardingActiveFunction(6, 0.0f);
            } else {
                controller->OnBoardingDeActiveFunction(2);
                controller->OnBoardingActiveFunction(3, 0.0f);
            }
        }
    }
    if (boxcollider) boxcollider->setEnabled(false);
    // A wait started by the hit count may still be pending; it would restore the harvestable
    // before the used-up wait had run its time.
    stopRoutine("AutoRegenerateTimeDelay");
    // A second used-up routine would grow the harvestable back twice.
    stopRoutine("RegenerateTimeDelay");
    startRoutine("RegenerateTimeDelay", RegenerateTimeDelay());
}

void ResourcesHealthScript::RegenerateFunction() {
    startRoutine("AutoRegenerateTimeDelay", AutoRegenerateTimeDelay());
}

// Restores the starting health, threshold and counters; both routines reset the visible stages or
// fruits beforehand. resourcehealthdata must be set, as it is not checked here.
void ResourcesHealthScript::regrow() {
    const ResourcesHealthData& D = *resourcehealthdata;
    if (InnerBody) {
        if (scaledata)
            DelegateScript::scaleup.raise(InnerBody, 0.0f, glm::vec3(0.0f), scaledata->ScaleUp, scaledata->DefaultScale,
                                          scaledata->ScaleDuration);
        else
            InnerBody->setActive(true);
    }
    bodycounter = 0;
    tempHealth = D.Health;
    valueCountBodyPart = D.Health - PerBodyCounter;
    // Enabled after health is restored, so that new hits meet a full harvestable.
    if (boxcollider) boxcollider->setEnabled(true);
    HitCountForRegenerate = 0;
}

engine::Routine ResourcesHealthScript::RegenerateTimeDelay() {
    const ResourcesHealthData& D = *resourcehealthdata;
    // The collider goes off before the remove event because TreeGetTriggerScript judges by it
    // whether a listed target is still in reach.
    if (boxcollider) boxcollider->setEnabled(false);
    if (!AppleTreeRequired && InnerBody) InnerBody->setActive(false);
    DelegateScript::resourceremovefunction.raise(TempResourceID);

    if (D.RegenerationCheck) {
        co_await engine::waitSeconds(D.RegenerateT_Delay);
        if (AppleTreeRequired) {
            AppleRandomPositionSet();
            // TreeGetTriggerScript accepts just this tag, so it is set before regrow switches the
            // collider back on.
            object().tag = "Resources";
        } else {
            for (std::size_t i = 0; i < BodyParts.size(); ++i) showStage(static_cast<int>(i), false);
            showStage(0, true);
        }
        regrow();
        co_return;
    }

    auto& store = gameStore(*this);
    // Without regeneration the loss is permanent: the flag is saved first, then the linked object
    // is unlocked.
    store.setInt(usedUpKey(), 1);
    store.save();
    unlockLink(LinkUnlock::CreatureAndOther);
}

// Regrowth triggered by the hit count while the harvestable still stands: it keeps its collider
// and its place in the reach list during the wait, and can still be hit.
engine::Routine ResourcesHealthScript::AutoRegenerateTimeDelay() {
    co_await engine::waitSeconds(resourcehealthdata->RegenerateT_Delay);
    for (std::size_t i = 0; i < BodyParts.size(); ++i) showStage(static_cast<int>(i), false);
    showStage(0, true);
    regrow();
}

ResourcesHealthScript::Seen ResourcesHealthScript::seen() const {
    Seen s;
    // The collider check makes a locked or used-up harvestable count as not standing, even while
    // its object is active.
    s.standing = resourcehealthdata && object().activeInHierarchy() && boxcollider && boxcollider->inWorld();
    if (resourcehealthdata) {
        s.resourceID = resourcehealthdata->ResourceID;
        s.weaponID = resourcehealthdata->WeaponRequiredID;
        s.weaponLevel = resourcehealthdata->WeaponLevelRequired;
    }
    s.holds = AICharacter;
    s.health = tempHealth;
    // bodycounter rises as health falls, and can reach the number of parts or fruits.
    s.stage = bodycounter;
    return s;
}

}  // namespace game
