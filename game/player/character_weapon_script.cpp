#include "game/player/character_weapon_script.h"

#include "engine/core/log.h"
#include "engine/core/saturating_int.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_service.h"
#include "game/core/delegate_script.h"
#include "game/core/game_store.h"
#include "game/creatures/ai_health_script.h"
#include "game/creatures/ai_movement_script.h"
#include "game/economy/pooling_script.h"
#include "game/economy/resources_health_data.h"
#include "game/economy/resources_health_script.h"
#include "game/economy/tree_get_trigger_script.h"
#include "game/player/my_vibration.h"
#include "game/stations/weapon_upgrade_building_script.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {
// Creatures are fought with the sword: a hit on one carries the sword's level, whatever the
// weapon in hand.
constexpr int kCreatureWeaponID = 3;
}  // namespace

void CharacterWeaponScript::describe(engine::FieldList<CharacterWeaponScript>& f) {
    f.field("WeaponDetail", &CharacterWeaponScript::WeaponDetail);
    f.field("HitParticlePosition", &CharacterWeaponScript::HitParticlePosition);
    f.field("WeaponMainObject", &CharacterWeaponScript::WeaponMainObject);
    f.field("WeaponTrail", &CharacterWeaponScript::WeaponTrail);
    f.field("treegettriggerscript", &CharacterWeaponScript::treegettriggerscript);
    f.field("TriggerScript", &CharacterWeaponScript::TriggerScript);
    f.field("WeaponLevel", &CharacterWeaponScript::WeaponLevel);
    f.field("WeaponRequiredID", &CharacterWeaponScript::WeaponRequiredID);
    f.field("building", &CharacterWeaponScript::building);
}

void CharacterWeaponScript::onEnable() {
    handlers_.add<&CharacterWeaponScript::WeaponUpgrade>(DelegateScript::weaponupgrade);
}

void CharacterWeaponScript::onStart() {
    scaleWeapon(0.0f, 0.0f);
    if (WeaponTrail) WeaponTrail->setActive(false);
}

bool CharacterWeaponScript::onMessage(std::string_view message, int) {
    if (message == "WeaponActiveFunction") { WeaponActiveFunction(); return true; }
    if (message == "WeaponTrailActiveFunction") { WeaponTrailActiveFunction(); return true; }
    if (message == "HitObject") { HitObject(); return true; }
    if (message == "HitParticleActive") { HitParticleActive(); return true; }
    return false;
}

// Gives null and logs a warning for an ID outside the list or an entry without data, so callers
// must test the result before use.
const WeaponData* CharacterWeaponScript::dataOf(int weaponid) const {
    if (weaponid < 0 || weaponid >= static_cast<int>(WeaponDetail.size()) || !WeaponDetail[weaponid].weapondata) {
        engine::log::warning(object().name + ": CharacterWeaponScript has no weapon " + std::to_string(weaponid));
        return nullptr;
    }
    return WeaponDetail[weaponid].weapondata;
}

std::string CharacterWeaponScript::WeaponUpgradeString(int weaponid) const {
    const WeaponData* d = dataOf(weaponid);
    // The key starts with the data's WeaponID and not the list position: WeaponID 2 with a save
    // string of Level gives 2Level. Changing either one cuts the weapon off from its stored level.
    return d ? std::to_string(d->WeaponID) + d->WeaponLevelSaveString : std::string();
}

int CharacterWeaponScript::WeaponLevelGet(int weaponID) const {
    // A weapon missing from the list is not owned.
    const WeaponData* d = dataOf(weaponID);
    if (!d) return 0;
    return gameStore(*this).getInt(WeaponUpgradeString(weaponID), d->WeaponStartLevel);
}

// Weapon 1 is the fallback and its own level is not checked: asking for 2 at level 0 gives 1, at
// level 1 gives 2.
int CharacterWeaponScript::WeaponSelect(int WEAPONID) const { return WeaponLevelGet(WEAPONID) >= 1 ? WEAPONID : 1; }

void CharacterWeaponScript::WeaponUpgrade(int weaponid) {
    const WeaponData* d = dataOf(weaponid);
    if (!d) return;
    auto& store = gameStore(*this);
    const std::string key = WeaponUpgradeString(weaponid);
    // A weapon never stored counts up from WeaponStartLevel, so a start of 0 stores 1; at the
    // largest int the level stays put and does not wrap.
    store.setInt(key, engine::saturatingAdd(store.getInt(key, d->WeaponStartLevel), 1));
    store.save();
    const int level = store.getInt(key, d->WeaponStartLevel);
    // The level is already saved here, so an upgrade without a known station still counts.
    if (!building) return;
    // A stored level outside the list (the last upgrade bought, or a damaged save) offers nothing.
    if (level < 0 || level >= static_cast<int>(d->weaponupgrades.size())) building->ShowData();
    else building->ShowData(d->WeaponIcon, d->weaponupgrades[static_cast<std::size_t>(level)].weaponupgraderesources);
}

void CharacterWeaponScript::WeaponActiveFunction() {
    if (!WeaponActiveCheck) return;
    // A put-away still waiting out its half second would shrink the weapon just drawn, and an
    // earlier draw would start its scaling again.
    stopRoutine("WeaponScaleDownTimeDelay");
    stopRoutine("WeaponScaleUpTimeDelay");
    startRoutine("WeaponScaleUpTimeDelay", WeaponScaleUpTimeDelay());
}

engine::Routine CharacterWeaponScript::WeaponScaleUpTimeDelay() {
    // With nothing in reach, entry 0 is the one shown.
    WeaponRequiredID = 0;
    for (auto& w : WeaponDetail)
        if (w.WeaonObject) w.WeaonObject->setActive(false);
    if (treegettriggerscript && !treegettriggerscript->TempObject.empty()) {
        engine::SceneObject* first = treegettriggerscript->TempObject.front();
        if (!first) WeaponRequiredID = 1;
        else if (auto* h = first->getComponent<ResourcesHealthScript>())
            WeaponRequiredID = WeaponSelect(h->resourcehealthdata ? h->resourcehealthdata->WeaponRequiredID : 1);
        else if (auto* ai = first->getComponent<AIMovementScript>())
            WeaponRequiredID = WeaponSelect(ai->WeaponRequiredID);
        else
            WeaponRequiredID = 1;
    }
    // The range is checked because WeaponSelect can answer 1 even when the list is shorter than
    // two.
    if (WeaponRequiredID >= 0 && WeaponRequiredID < static_cast<int>(WeaponDetail.size()) &&
        WeaponDetail[WeaponRequiredID].WeaonObject)
        WeaponDetail[WeaponRequiredID].WeaonObject->setActive(true);
    co_await engine::waitSeconds(0.05);
    scaleWeapon(1.0f, 0.05f);
}

void CharacterWeaponScript::WeaponDeactiveFunction() {
    startRoutine("WeaponScaleDownTimeDelay", WeaponScaleDownTimeDelay());
}

engine::Routine CharacterWeaponScript::WeaponScaleDownTimeDelay() {
    // The wait leaves room for the next swing: a draw 0.3 seconds later cancels this routine and
    // the weapon stays out.
    co_await engine::waitSeconds(0.5);
    scaleWeapon(0.0f, 0.35f);
}

void CharacterWeaponScript::DieWeaponDisable() {
    // Pending routines go first; a draw left waiting would scale the weapon back up after it was
    // hidden.
    stopRoutine("WeaponScaleUpTimeDelay");
    stopRoutine("WeaponScaleDownTimeDelay");
    scaleWeapon(0.0f, 0.0f);
}

void CharacterWeaponScript::scaleWeapon(float to, float duration) {
    if (!WeaponMainObject) return;
    auto& tweens = engine::TweenService::of(scene());
    // A new scale replaces one still under way, so a late put-away cannot undo a draw.
    tweens.kill(*WeaponMainObject);
    if (duration <= 0.0f) {
        WeaponMainObject->localScale = glm::vec3(to);
        return;
    }
    tweens.scale(*WeaponMainObject, glm::vec3(to), engine::TweenSpec{.duration = duration});
}

void CharacterWeaponScript::WeaponTrailActiveFunction() {
    if (WeaponActiveCheck && WeaponTrail) WeaponTrail->setActive(true);
}

void CharacterWeaponScript::WeaponTrailDeactiveFunction() {
    if (WeaponTrail) WeaponTrail->setActive(false);
}

void CharacterWeaponScript::HitParticleActive() {
    // The puff of what is being hit (stone dust off a rock); creatures and caves use the first pool.
    // A hit that used its target up has taken it off the list already: the puff is still its own.
    if (TriggerScript && !TriggerScript->TempObject.empty()) hitEffect_ = hitEffectOf(TriggerScript->TempObject.front());
    PoolingScript::HitParticleSpawnFunction.raise(hitEffect_, HitParticlePosition);
    My_Vibration::Vibrate_It(35);
}

// A null target, or one without resource data, gives 0, the first pool.
int CharacterWeaponScript::hitEffectOf(engine::SceneObject* target) {
    auto* h = target ? target->getComponent<ResourcesHealthScript>() : nullptr;
    return h && h->resourcehealthdata ? h->resourcehealthdata->ResourceID : 0;
}

void CharacterWeaponScript::HitObject() {
    if (!TriggerScript) return;
    // A target used up by its hit leaves the reach list at once: walk the list as it stood when
    // the swing landed, and pass over targets that left it since.
    // The list's room is kept between swings; a swing landing inside this one takes it empty.
    std::vector<engine::SceneObject*> inReach = std::move(reachBuffer_);
    // Copies pointers only, so a target that has left may no longer be usable; stillInReach
    // compares addresses against the live list before any call on it.
    inReach.assign(TriggerScript->TempObject.begin(), TriggerScript->TempObject.end());
    hitEffect_ = inReach.empty() ? 0 : hitEffectOf(inReach.front());
    const auto stillInReach = [this](engine::SceneObject* target) {
        const auto& now = TriggerScript->TempObject;
        return std::find(now.begin(), now.end(), target) != now.end();
    };
    for (engine::SceneObject* target : inReach) {
        if (!target || !stillInReach(target)) continue;
        if (target->getComponent<AIHealthScript>()) {
            // Sent ahead of GetHit, so a target that keeps the level has it by the time the blow
            // arrives.
            target->sendMessage("GetWeaponLevel", WeaponLevelGet(kCreatureWeaponID));
        } else if (auto* h = target->getComponent<ResourcesHealthScript>()) {
            if (h->resourcehealthdata)
                target->sendMessage("GetWeaponLevel", WeaponLevelGet(h->resourcehealthdata->WeaponRequiredID));
        }
        // Looked up again because handling the level message may itself take the target off the
        // list.
        if (stillInReach(target)) target->sendMessage("GetHit", WeaponLevel);
    }
    // Hands the allocated room back for the next swing; the old entries stay in it until assign
    // overwrites them.
    reachBuffer_ = std::move(inReach);
}

namespace {

// A weapon's data as a player sees it: none for a number out of range, without a warning.
const WeaponData* seenData(const std::vector<WeaponClass>& weapons, int weaponID) {
    return weaponID >= 0 && weaponID < static_cast<int>(weapons.size()) ? weapons[static_cast<std::size_t>(weaponID)].weapondata
                                                                         : nullptr;
}

}  // namespace

const std::string& CharacterWeaponScript::weaponName(int weaponID) const {
    static const std::string none;
    return weaponID >= 0 && weaponID < weaponCount() ? WeaponDetail[static_cast<std::size_t>(weaponID)].WeaponName : none;
}

std::string CharacterWeaponScript::levelKey(int weaponID) const {
    return seenData(WeaponDetail, weaponID) ? WeaponUpgradeString(weaponID) : std::string();
}

int CharacterWeaponScript::startLevel(int weaponID) const {
    const WeaponData* d = seenData(WeaponDetail, weaponID);
    return d ? d->WeaponStartLevel : 0;
}

bool CharacterWeaponScript::upgradable(int weaponID, int level) const {
    // Entry L of the list is the price from level L to L + 1, as the station shows it.
    const WeaponData* d = seenData(WeaponDetail, weaponID);
    return d && level >= 1 && level < static_cast<int>(d->weaponupgrades.size());
}

int CharacterWeaponScript::upgradePrice(int weaponID, int level, int resourceID) const {
    if (!upgradable(weaponID, level)) return 0;
    int total = 0;
    for (const auto& r : seenData(WeaponDetail, weaponID)->weaponupgrades[static_cast<std::size_t>(level)].weaponupgraderesources)
        if (r.ResourceID == resourceID) total += r.AmountRequired;
    return total;
}

}  // namespace game
