/*
 * Announces a weapon upgrade in two steps: the upgrade event notes the weapon's number, and the
 * next frame event reads its level and speaks. A raised_ of -1 means nothing is waiting.
 */
#include "game/player/upgrade_cheer.h"

#include "game/core/delegate_script.h"
#include "game/player/character_weapon_script.h"
#include "game/presentation/notice_bubble.h"

namespace game {

void UpgradeCheer::describe(engine::FieldList<UpgradeCheer>& f) {
    f.field("weapons", &UpgradeCheer::weapons);
    f.field("notice", &UpgradeCheer::notice);
    f.field("WeaponNames", &UpgradeCheer::WeaponNames);
    f.field("LevelText", &UpgradeCheer::LevelText);
}

void UpgradeCheer::onEnable() {
    handlers_.add<&UpgradeCheer::WeaponUpgraded>(DelegateScript::weaponupgrade);
    handlers_.add<&UpgradeCheer::UpdateFunction>(DelegateScript::updatefunction);
}

// A second upgrade before the frame event replaces the first.
void UpgradeCheer::WeaponUpgraded(int weaponID) { raised_ = weaponID; }

void UpgradeCheer::UpdateFunction() {
    if (raised_ < 0) return;
    const int id = raised_;
    // Cleared before the checks below, so an upgrade that cannot be announced is dropped, not
    // retried every frame.
    raised_ = -1;
    if (!weapons || !notice || id >= static_cast<int>(WeaponNames.size())) return;
    notice->Say(WeaponNames[static_cast<std::size_t>(id)] + " " + LevelText + " " + std::to_string(weapons->WeaponLevelGet(id)) +
                "!");
}

}  // namespace game
