/*
 * Routes the character's trigger contacts by the volume's tag to stations, plots, food, the cave
 * end and the next world. Volumes that need a matching exit are remembered in inside_, so that
 * LeaveEveryVolume can end them when the controller is switched off and reports no exit. Real and
 * forced exits share leave(), which stops payments and closes station displays. Food is handled on
 * entry alone and feeds the health script.
 */
#include "game/player/character_trigger_script.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/economy/pooling_script.h"
#include "game/economy/resource_id_script.h"
#include "game/player/character_health_script.h"
#include "game/player/character_movement_script.h"
#include "game/player/character_sound_script.h"
#include "game/player/character_weapon_script.h"
#include "game/player/weapon_data.h"
#include "game/stations/cave_script.h"
#include "game/stations/convert_item_move_script.h"
#include "game/stations/end_trigger_script.h"
#include "game/stations/ground_build_script.h"
#include "game/stations/ground_trigger_script.h"
#include "game/stations/spend_and_get_food_trigger_script.h"
#include "game/stations/weapon_upgrade_building_script.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

// The component on a volume's object, or on its parent: a food item carries its pick-up
// volume on a child.
template <class T>
T* carriedBy(engine::SceneObject& volume) {
    if (T* t = volume.getComponent<T>()) return t;
    return volume.parent() ? volume.parent()->getComponent<T>() : nullptr;
}

}  // namespace

void CharacterTriggerScript::describe(engine::FieldList<CharacterTriggerScript>& f) {
    f.field("charactersound", &CharacterTriggerScript::charactersound);
    f.field("character", &CharacterTriggerScript::character);
    f.field("characterhealthscript", &CharacterTriggerScript::characterhealthscript);
    f.field("characterweapon", &CharacterTriggerScript::characterweapon);
}

namespace {
// Names the tags that leave() acts on. A tag handled there but absent here would get no forced
// exit when the character dies.
bool leavingMatters(const std::string& tag) {
    return tag == "WeaponUpgradeBuilding" || tag == "FoodSpend" || tag == "GroundTrigger";
}
}  // namespace

void CharacterTriggerScript::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& volume = other.object();
    const std::string& tag = volume.tag;
    // Each collider is kept once, so a repeated enter does not lead to two exits later.
    if (leavingMatters(tag) && std::find(inside_.begin(), inside_.end(), &other) == inside_.end()) inside_.push_back(&other);
    if (tag == "WeaponUpgradeBuilding") {
        offerWeaponUpgrade(volume);
    } else if (tag == "MovetoNextWorld") {
        if (GameControllerScript::Instance) GameControllerScript::Instance->FadePanelActiveFunction();
    } else if (tag == "EndTrigger") {
        // The flag lets the cave open once per component, even if the character crosses the volume
        // again.
        if (!Just1TimeEnter) return;
        Just1TimeEnter = false;
        if (GameControllerScript::Instance) GameControllerScript::Instance->JoyStickDisableFunction();
        if (auto* end = volume.getComponent<EndTriggerScript>(); end && end->cavescript) end->cavescript->CaveUnlockFunction();
    } else if (tag == "CollectFood") {
        eat(volume);
    } else if (tag == "FoodSpend") {
        if (auto* station = volume.getComponent<SpendAndGetFoodTriggerScript>()) station->UseAmountStart();
    } else if (tag == "GroundTrigger") {
        // Cancels the clearing left over from a recent exit. Without this, stepping onto a plot
        // half a second after leaving another would lose the new groundtriggerscript when the old
        // wait ran out.
        stopRoutine("GroundTriggerExitTimeDelay");
        groundtriggerscript = volume.getComponent<GroundTriggerScript>();
        if (groundtriggerscript && groundtriggerscript->groundbuildscript) groundtriggerscript->groundbuildscript->SpendCurnecy();
    }
}

void CharacterTriggerScript::onTriggerExit(engine::Collider& other) {
    std::erase(inside_, &other);
    leave(other.object());
}

void CharacterTriggerScript::LeaveEveryVolume() {
    // Takes the list out before the loop, so inside_ is already empty when leave() runs and
    // nothing done there can disturb the iteration.
    const std::vector<engine::Collider*> left = std::exchange(inside_, {});
    for (engine::Collider* volume : left) leave(volume->object());
}

void CharacterTriggerScript::leave(engine::SceneObject& volume) {
    const std::string& tag = volume.tag;
    if (tag == "WeaponUpgradeBuilding") {
        if (auto* station = volume.getComponent<WeaponUpgradeBuildingScript>()) station->UIDisableFunction();
    } else if (tag == "FoodSpend") {
        if (auto* station = volume.getComponent<SpendAndGetFoodTriggerScript>()) station->UseAmountStop();
    } else if (tag == "GroundTrigger") {
        if (!groundtriggerscript) return;
        // Whichever plot volume was left, the remembered plot stops taking payment.
        if (groundtriggerscript->groundbuildscript) groundtriggerscript->groundbuildscript->StopSpendCurrency();
        stopRoutine("GroundTriggerExitTimeDelay");
        // Payment has stopped already; only forgetting the plot is delayed. Stopping the named
        // routine first makes a second exit restart the full second.
        startRoutine("GroundTriggerExitTimeDelay", GroundTriggerExitTimeDelay());
    }
}

engine::Routine CharacterTriggerScript::GroundTriggerExitTimeDelay() {
    co_await engine::waitSeconds(1.0);
    groundtriggerscript = nullptr;
}

void CharacterTriggerScript::offerWeaponUpgrade(engine::SceneObject& volume) {
    auto* station = volume.getComponent<WeaponUpgradeBuildingScript>();
    if (!station || !characterweapon) return;
    // Set before the checks below, so the weapon script knows the station even when there is no
    // upgrade to show.
    characterweapon->building = station;
    const int id = station->WeaponBuildingID;
    if (id < 0 || id >= static_cast<int>(characterweapon->WeaponDetail.size())) return;
    const WeaponData* data = characterweapon->WeaponDetail[static_cast<std::size_t>(id)].weapondata;
    if (!data) return;
    const int level = characterweapon->WeaponLevelGet(id);
    // The level doubles as the index of the next upgrade. With three upgrades, levels 0 to 2 show
    // their cost and level 3 shows nothing.
    if (level >= 0 && level < static_cast<int>(data->weaponupgrades.size()))
        station->ShowData(data->WeaponIcon, data->weaponupgrades[static_cast<std::size_t>(level)].weaponupgraderesources);
}

// Food is taken only when enough health is missing. With the defaults of 100 and 10, the item
// stays at 90 and is eaten at 89.
void CharacterTriggerScript::eat(engine::SceneObject& volume) {
    if (!characterhealthscript) return;
    const CharacterHealthScript& h = *characterhealthscript;
    // Strictly below: at exactly the threshold the item stays.
    if (!(h.tempcharacterhealth < h.CharacterHealth - static_cast<float>(h.HealthCollectThreshold))) return;
    // A converted item is looked for first, so an object carrying both components counts as one
    // and heals once.
    if (auto* item = carriedBy<ConvertItemMoveScript>(volume)) {
        item->object().setActive(false);
        characterhealthscript->HealthAddFunction(item->CharacterHwalthAddID);
        // A negative IndexID skips the collect report, but the item still heals.
        if (item->IndexID >= 0) DelegateScript::getresourcescollect.raise(item->IndexID, false, item->BoneFireID);
        TempResourceID = item->ResourceID;
    } else if (auto* food = carriedBy<ResourceIDScript>(volume)) {
        food->object().setActive(false);
        characterhealthscript->HealthAddFunction(food->CharacterHwalthAddID);
        if (food->SaveCheck) DelegateScript::getresourcescollect.raise(food->ResourceID, false, 0);
        TempResourceID = food->ResourceID;
    } else {
        // With neither component there is no heal, and TempResourceID keeps its earlier value for
        // the particle and the sound.
        volume.setActive(false);
    }
    // Raised for every item taken. Without a movement script the target is null.
    PoolingScript::GrabParticleSpawnFunction.raise(TempResourceID, character ? character->ParticleTargetPosition : nullptr);
    if (charactersound) charactersound->DrinkSoundFunction(TempResourceID);
}

}  // namespace game
