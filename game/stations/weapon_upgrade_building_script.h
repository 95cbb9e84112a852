#pragma once

#include "engine/core/component.h"
#include "game/player/weapon_upgrade_resources.h"

#include <string>
#include <vector>

namespace game {

// Hook for the weapon upgrade station, which comes later: only the two price calls the player's
// weapon makes are here, and they just record what was asked (no panel, no payment). Not
// registered for content until the station takes payment.
class WeaponUpgradeBuildingScript : public engine::Component {
public:
    int WeaponBuildingID = 0;  // the weapon this station upgrades

    // What the weapon asked for last, until the station's own behaviour replaces this.
    bool Closed = false;
    std::string ShownIcon;
    std::vector<WeaponUpgradeResources> weaponupgrade;

    // Shows the next step's price.
    void ShowData(const std::string& icon, const std::vector<WeaponUpgradeResources>& list) {
        ShownIcon = icon;
        weaponupgrade = list;
    }
    // Closes the station: the weapon is at its last level.
    void ShowData() { Closed = true; }
    // Hides the price: the player left.
    void UIDisableFunction() {}
    void UpgradeButton(int /*ID*/) {}
    void ValueDetectFunction() {}
};

}  // namespace game
