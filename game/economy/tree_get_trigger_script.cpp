#include "game/economy/tree_get_trigger_script.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/core/delegate_script.h"
#include "game/creatures/ai_health_script.h"
#include "game/economy/resources_health_script.h"
#include "game/player/character_animation_script.h"
#include "game/player/character_weapon_script.h"
#include "game/stations/cave_script.h"

#include <algorithm>

namespace game {

namespace {

bool isTarget(const engine::Collider& c) { return c.object().tag == "Resources"; }

// The reach-list place a target keeps for itself.
int* placeOf(engine::SceneObject& o) {
    // The first component found wins; an object with none of the three gets null and stores no
    // place.
    if (auto* h = o.getComponent<ResourcesHealthScript>()) return &h->TempResourceID;
    if (auto* a = o.getComponent<AIHealthScript>()) return &a->TempResourceID;
    if (auto* c = o.getComponent<CaveScript>()) return &c->TempResourceID;
    return nullptr;
}

// A target leaves the lists right after switching its collider off (which sends no exit); one
// still in reach has its object active and its collider in the physics world.
bool inReach(const engine::SceneObject* o) {
    const auto* collider = o && o->activeInHierarchy() ? o->getComponent<engine::Collider>() : nullptr;
    return collider && collider->inWorld();
}

}  // namespace

void TreeGetTriggerScript::describe(engine::FieldList<TreeGetTriggerScript>& f) {
    f.field("CharacterAnimator", &TreeGetTriggerScript::CharacterAnimator);
    f.field("CharacterWeapon", &TreeGetTriggerScript::CharacterWeapon);
    f.field("Count", &TreeGetTriggerScript::Count);
    f.field("TempObject", &TreeGetTriggerScript::TempObject);
}

void TreeGetTriggerScript::onEnable() {
    handlers_.add<&TreeGetTriggerScript::TreeRemoveFunction>(DelegateScript::resourceremovefunction);
}

int TreeGetTriggerScript::currentWeaponLevel() const { return CharacterWeapon ? CharacterWeapon->WeaponLevel : 0; }

void TreeGetTriggerScript::attack(int ID, int weaponLevel) {
    if (CharacterAnimator) CharacterAnimator->AnimationFunction(ID, TempObject, weaponLevel);
}

void TreeGetTriggerScript::onTriggerEnter(engine::Collider& other) {
    if (!isTarget(other)) return;
    other.object().sendMessage("SetID", Count);
    TreeAddFunction(&other.object());
}

void TreeGetTriggerScript::onTriggerStay(engine::Collider& other) {
    if (!isTarget(other)) return;
    attack(Count > 0 ? 1 : 0, currentWeaponLevel());
}

void TreeGetTriggerScript::onTriggerExit(engine::Collider& other) {
    if (!isTarget(other)) return;
    // The place the target was given may be stale (a creature that left the list when it died
    // and walks off later); remove it where it really is, and nothing when it is not listed.
    const auto it = std::find(TempObject.begin(), TempObject.end(), &other.object());
    if (it != TempObject.end()) TreeRemoveFunction(static_cast<int>(it - TempObject.begin()));
    // Sent even if other targets remain; the next onTriggerStay starts the attack again while
    // Count is above 0.
    attack(0, currentWeaponLevel());
}

void TreeGetTriggerScript::TreeAddFunction(engine::SceneObject* ResourceObject) {
    TempObject.push_back(ResourceObject);
    Count += 1;
    // Done after the push, so the place is the last index: the third target gets 2.
    if (ResourceObject)
        if (int* place = placeOf(*ResourceObject)) *place = static_cast<int>(TempObject.size()) - 1;
    attack(1, currentWeaponLevel());
}

void TreeGetTriggerScript::TreeRemoveFunction(int ID) {
    // A target has one place for both of the player's lists, which need not list it at the same
    // position: when the entry at ID is still in reach, the entry that has gone is taken out
    // wherever this list has it.
    if (ID >= 0 && ID < static_cast<int>(TempObject.size()) && inReach(TempObject[static_cast<std::size_t>(ID)])) {
        const auto gone = std::find_if(TempObject.begin(), TempObject.end(), [](auto* o) { return !inReach(o); });
        if (gone != TempObject.end()) ID = static_cast<int>(gone - TempObject.begin());
    }
    if (ID >= 0 && ID < static_cast<int>(TempObject.size())) TempObject.erase(TempObject.begin() + ID);
    Count -= 1;
    for (std::size_t i = 0; i < TempObject.size(); ++i)
        if (TempObject[i]) TempObject[i]->sendMessage("SetID", static_cast<int>(i));
    if (TempObject.empty()) attack(0, 0);
}

}  // namespace game
