#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/core/subscriptions.h"
#include "game/player/weapon_class.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class TreeGetTriggerScript;
class WeaponUpgradeBuildingScript;

// The player's weapons: draws the one the target in reach needs, delivers the swings' hits and
// keeps each weapon's level in the store (shared by all worlds).
class CharacterWeaponScript : public engine::Component {
public:
    std::vector<WeaponClass> WeaponDetail;  // index = weapon number
    engine::SceneObject* HitParticlePosition = nullptr;
    engine::SceneObject* WeaponMainObject = nullptr;  // scaled 0..1 to draw and put away
    engine::SceneObject* WeaponTrail = nullptr;
    TreeGetTriggerScript* treegettriggerscript = nullptr;  // its first target picks the weapon
    TreeGetTriggerScript* TriggerScript = nullptr;         // its targets receive the hits
    int WeaponLevel = 1;
    // An attack is wanted; one flag for every instance.
    static inline bool WeaponActiveCheck = false;
    int WeaponRequiredID = 0;
    WeaponUpgradeBuildingScript* building = nullptr;  // the station entered last

    static void describe(engine::FieldList<CharacterWeaponScript>& f);

    std::string WeaponUpgradeString(int weaponid) const;
    int WeaponLevelGet(int weaponID) const;
    int WeaponSelect(int WEAPONID) const;
    void WeaponUpgrade(int weaponid);

    void WeaponActiveFunction();
    void WeaponTrailActiveFunction();
    void HitObject();
    void HitParticleActive();
    void WeaponDeactiveFunction();
    void WeaponTrailDeactiveFunction();
    void DieWeaponDisable();

    bool onMessage(std::string_view message, int value) override;


    // What a player sees of its weapons (index = weapon number): names, the stored key of each
    // one's level (empty without data) and the level it starts at, whether level `level` can be
    // raised, and what that costs of a resource.
    int weaponCount() const { return static_cast<int>(WeaponDetail.size()); }
    const std::string& weaponName(int weaponID) const;
    std::string levelKey(int weaponID) const;
    int startLevel(int weaponID) const;
    bool upgradable(int weaponID, int level) const;
    int upgradePrice(int weaponID, int level, int resourceID) const;
protected:
    void onEnable() override;
    void onStart() override;

private:
    engine::Routine WeaponScaleUpTimeDelay();
    engine::Routine WeaponScaleDownTimeDelay();
    const WeaponData* dataOf(int weaponid) const;
    void scaleWeapon(float to, float duration);
    // The pool of the hit effect for a target: its resource for a harvestable, else the first.
    static int hitEffectOf(engine::SceneObject* target);

    int hitEffect_ = 0;  // of the target last hit
    std::vector<engine::SceneObject*> reachBuffer_;
    engine::Subscriptions handlers_{this};
};

}  // namespace game
