/*
 * Runs the offer, payment and completion of a weapon upgrade. ShowData with a list stores the
 * price, opens the panel and the HUD button, and starts a routine that keeps both in step with the
 * player's counts. A press arriving through DelegateScript reaches UpgradeButton, which closes the
 * offer, sets EffectStartCheck and starts the effect. ValueDetectFunction then subtracts the
 * stored price, raises the upgrade and clears the flag. While the flag is set, new prices and
 * further presses are refused.
 */
#include "game/stations/weapon_upgrade_building_script.h"

#include "engine/content/template_copy.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/icon_image.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/core/game_store.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"
#include "game/economy/weapon_required_resource_script.h"
#include "game/guidance/metal_on_boarding_script.h"
#include "game/stations/weapon_scale_up_script.h"

#include <algorithm>

namespace game {

namespace {
// The key carries no station ID, so stations that share a store also share this mark.
constexpr const char* kFirstUpgradeKey = "FirstTimeWeaponUpgrade";
}  // namespace

void WeaponUpgradeBuildingScript::describe(engine::FieldList<WeaponUpgradeBuildingScript>& f) {
    f.field("WeaponBuildingID", &WeaponUpgradeBuildingScript::WeaponBuildingID);
    f.field("CanvasObject", &WeaponUpgradeBuildingScript::CanvasObject);
    f.field("WeaponIcon", &WeaponUpgradeBuildingScript::WeaponIcon);
    f.field("ResourcesParent", &WeaponUpgradeBuildingScript::ResourcesParent);
    f.field("RequiredResourceObject", &WeaponUpgradeBuildingScript::RequiredResourceObject);
    f.field("TotalSpawn", &WeaponUpgradeBuildingScript::TotalSpawn);
    f.field("ResourcesCompleteColor", &WeaponUpgradeBuildingScript::ResourcesCompleteColor);
    f.field("ResourcesUnCompleteColor", &WeaponUpgradeBuildingScript::ResourcesUnCompleteColor);
    f.field("WeaponEffectObject", &WeaponUpgradeBuildingScript::WeaponEffectObject);
    f.field("TriggerBoxCollider", &WeaponUpgradeBuildingScript::TriggerBoxCollider);
    f.field("WeaponUpgradeData", &WeaponUpgradeBuildingScript::WeaponUpgradeData);
    f.field("col", &WeaponUpgradeBuildingScript::col);
    f.field("weaponupgrade", &WeaponUpgradeBuildingScript::weaponupgrade);
    f.field("EffectStartCheck", &WeaponUpgradeBuildingScript::EffectStartCheck);
    f.field("RecheckDelay", &WeaponUpgradeBuildingScript::RecheckDelay);
}

void WeaponUpgradeBuildingScript::onEnable() {
    handlers_.add<&WeaponUpgradeBuildingScript::UpgradeButton>(DelegateScript::WeaponUpgradeButton);
}

void WeaponUpgradeBuildingScript::onStart() {
    if (CanvasObject) CanvasObject->setActive(false);
    if (!RequiredResourceObject || !ResourcesParent) return;
    engine::SceneObject& parent = ResourcesParent->object();
    for (int i = 0; i < TotalSpawn; ++i) {
        engine::SceneObject& row = engine::copyTemplate(*RequiredResourceObject, parent.position(), parent.rotation(), &parent);
        row.setActive(false);
        // A copy without the script stays hidden and is not tracked, so WeaponUpgradeData can hold
        // fewer rows than TotalSpawn.
        if (auto* script = row.getComponent<WeaponRequiredResourceScript>()) WeaponUpgradeData.push_back(script);
    }
}

// The button hangs on the one GameControllerScript::Instance and not on this station, so stations
// write to the same button and the last call wins. Without a controller or button nothing happens.
void WeaponUpgradeBuildingScript::showButton(bool shown, bool pressable) {
    GameControllerScript* controller = GameControllerScript::Instance;
    if (!controller || !controller->WeaponUpgradeButton) return;
    controller->WeaponUpgradeButton->setActive(shown);
    if (auto* button = controller->WeaponUpgradeButton->getComponent<engine::Button>()) button->interactable = pressable;
}

// Price entry i goes to row i. One entry the player cannot pay is enough for false; an empty price
// hides the rows and returns true.
bool WeaponUpgradeBuildingScript::colourRows() {
    bool payable = true;
    // TotalSpawn is raised to at least 0 before the cast, since a negative int would become a huge
    // size_t. With 3 price entries, a TotalSpawn of 4 and 4 rows, shown is 3 and the fourth row is
    // hidden below.
    const std::size_t shown = std::min({weaponupgrade.size(), static_cast<std::size_t>(std::max(TotalSpawn, 0)),
                                        WeaponUpgradeData.size()});
    for (std::size_t i = 0; i < shown; ++i) {
        const WeaponUpgradeResources& need = weaponupgrade[i];
        if (ResourcesCurrencyScript::currencygreatercheck.raise(need.ResourceID, need.AmountRequired)) {
            col = ResourcesCompleteColor;
        } else {
            col = ResourcesUnCompleteColor;
            payable = false;
        }
        WeaponUpgradeData[i]->DataSet(ResourcesDataScript::GetResourceIcon.raise(need.ResourceID),
                                      need.AmountRequired, col);
        WeaponUpgradeData[i]->object().setActive(true);
    }
    // A shorter price than the one shown before leaves no row of the old one behind.
    for (std::size_t i = shown; i < WeaponUpgradeData.size(); ++i) WeaponUpgradeData[i]->object().setActive(false);
    return payable;
}

void WeaponUpgradeBuildingScript::ShowData(const std::string& icon, const std::vector<WeaponUpgradeResources>& list) {
    // The stored price must not change during the effect, because ValueDetectFunction subtracts
    // whatever weaponupgrade holds at its end.
    if (EffectStartCheck) return;
    if (WeaponIcon) WeaponIcon->picture = icon;
    if (GameControllerScript::Instance) GameControllerScript::Instance->WeaponID = WeaponBuildingID;
    // Stored before colourRows runs, which reads the member and not the argument.
    weaponupgrade = list;
    showButton(true, colourRows());
    if (CanvasObject) CanvasObject->setActive(true);
    // Stopping first keeps a single recheck loop however often a price is shown, and starts its
    // delay anew.
    stopRoutine("PriceRecheckTimeDelay");
    startRoutine("PriceRecheckTimeDelay", PriceRecheckTimeDelay());
}

engine::Routine WeaponUpgradeBuildingScript::PriceRecheckTimeDelay() {
    for (;;) {
        co_await engine::waitSeconds(RecheckDelay);
        // Tested after the wait, because the effect may have begun or the panel may have been
        // hidden meanwhile; without this the next line would bring the button back.
        if (EffectStartCheck || !CanvasObject || !CanvasObject->activeSelf()) co_return;
        showButton(true, colourRows());
    }
}

// Takes the station out of use. Unlike UIDisableFunction it also disables the trigger box, and
// nothing in this class enables it again.
void WeaponUpgradeBuildingScript::ShowData() {
    stopRoutine("PriceRecheckTimeDelay");
    if (CanvasObject) CanvasObject->setActive(false);
    showButton(false, false);
    if (TriggerBoxCollider) TriggerBoxCollider->setEnabled(false);
}

// Withdraws the offer but leaves the trigger box, weaponupgrade and EffectStartCheck alone, so an
// effect already playing still ends by taking its price.
void WeaponUpgradeBuildingScript::UIDisableFunction() {
    stopRoutine("PriceRecheckTimeDelay");
    for (WeaponRequiredResourceScript* row : WeaponUpgradeData) row->object().setActive(false);
    if (CanvasObject) CanvasObject->setActive(false);
    showButton(false, false);
}

void WeaponUpgradeBuildingScript::UpgradeButton(int ID) {
    // The delegate reaches each subscribed station, so the ID picks the one meant. Refusing a
    // press during the effect keeps the price from being taken twice.
    if (ID != WeaponBuildingID || EffectStartCheck) return;
    stopRoutine("PriceRecheckTimeDelay");
    if (CanvasObject) CanvasObject->setActive(false);
    showButton(false, false);
    // Must be set before the calls to ValueDetectFunction below, which clears it: set after a
    // direct call, it would stay on and block the station.
    EffectStartCheck = true;
    // With no effect object, or one that lacks WeaponScaleUpScript, the upgrade completes within
    // this same call.
    if (!WeaponEffectObject) {
        ValueDetectFunction();
        return;
    }
    WeaponEffectObject->setActive(true);
    if (auto* effect = WeaponEffectObject->getComponent<WeaponScaleUpScript>()) effect->AnimationStart(this);
    else ValueDetectFunction();
}

// Last step of an upgrade, reached from the effect's routine or straight from UpgradeButton. The
// price is subtracted before the upgrade is raised, using the list that ShowData last accepted.
void WeaponUpgradeBuildingScript::ValueDetectFunction() {
    for (const WeaponUpgradeResources& need : weaponupgrade)
        ResourcesCurrencyScript::subcurrency.raise(need.ResourceID, need.AmountRequired);
    // Raised while the effect still counts as playing, so the next level's price is not offered
    // at once: the upgrade reads as done, and the next level shows only to a player who comes
    // back for it.
    DelegateScript::weaponupgrade.raise(WeaponBuildingID);
    EffectStartCheck = false;
    if (WeaponEffectObject) WeaponEffectObject->setActive(false);

    auto& store = gameStore(*this);
    // A missing key reads as 0, so the arrows are switched after the first upgrade only; the mark
    // is saved at once so that a later run does not repeat it.
    if (store.getInt(kFirstUpgradeKey, 0) == 0) {
        MetalOnBoardingScript::arrowset.raise(0, false);
        MetalOnBoardingScript::arrowset.raise(1, true);
        store.setInt(kFirstUpgradeKey, 1);
        store.save();
    }
}

WeaponUpgradeBuildingScript::Seen WeaponUpgradeBuildingScript::seen() const {
    Seen s;
    // Without a trigger box open is false and volume is null, so a caller that sees open as true
    // can rely on volume.
    s.open = object().activeInHierarchy() && TriggerBoxCollider && TriggerBoxCollider->inWorld();
    s.volume = TriggerBoxCollider ? &TriggerBoxCollider->object() : nullptr;
    s.weaponID = WeaponBuildingID;
    return s;
}

}  // namespace game
