#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

#include <string>
#include <vector>

namespace game {

class CharacterWeaponScript;
class NoticeBubble;

// The moment an upgrade is done: "Pickaxe level 2!" over the character once a station has taken
// its price and raised the weapon, so that the upgrade reads as finished.
class UpgradeCheer : public engine::Component {
public:
    CharacterWeaponScript* weapons = nullptr;
    NoticeBubble* notice = nullptr;
    std::vector<std::string> WeaponNames;  // by weapon number, as the player reads them
    std::string LevelText = "level";

    static void describe(engine::FieldList<UpgradeCheer>& f);

    // Heard when a station raises a weapon; on DelegateScript::weaponupgrade while enabled.
    void WeaponUpgraded(int weaponID);
    // Says it on the frame after, when the new level is stored whoever heard the upgrade first.
    void UpdateFunction();

protected:
    void onEnable() override;

private:
    int raised_ = -1;

    engine::Subscriptions handlers_{this};
};

}  // namespace game
