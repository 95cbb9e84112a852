/*
 * Holds the price of one weapon level step as a list of resource entries and describes that list
 * to the engine.
 */
#pragma once

#include "engine/core/fields.h"
#include "game/player/weapon_upgrade_resources.h"

#include <vector>

namespace game {

// Everything one upgrade step costs.
struct WeaponUpgrades {
    std::vector<WeaponUpgradeResources> weaponupgraderesources;

    static void describe(engine::FieldList<WeaponUpgrades>& f) {
        f.field("weaponupgraderesources", &WeaponUpgrades::weaponupgraderesources);
    }
};

}  // namespace game
