#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/fields.h"
#include "game/player/weapon_upgrades.h"

#include <string>
#include <vector>

namespace game {

// One weapon: its level key, its start level and the price of each level step.
class WeaponData : public engine::DataAsset {
public:
    int WeaponID = 0;
    std::string WeaponLevelSaveString;
    int WeaponStartLevel = 0;  // 0: not owned yet
    std::string WeaponIcon;    // picture name of the UI picture library
    // Entry L is the price of going from level L to L + 1.
    std::vector<WeaponUpgrades> weaponupgrades;

    static void describe(engine::FieldList<WeaponData>& f) {
        f.field("WeaponID", &WeaponData::WeaponID);
        f.field("WeaponLevelSaveString", &WeaponData::WeaponLevelSaveString);
        f.field("WeaponStartLevel", &WeaponData::WeaponStartLevel);
        f.field("WeaponIcon", &WeaponData::WeaponIcon);
        f.field("weaponupgrades", &WeaponData::weaponupgrades);
    }
};

}  // namespace game
