#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"
#include "engine/core/subscriptions.h"
#include "game/player/weapon_upgrade_resources.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {
class BoxCollider;
class IconImage;
class SceneObject;
class ScreenRect;
}  // namespace engine

namespace game {

class WeaponRequiredResourceScript;

// The upgrade station of one weapon: shows the next level's price while the player stands in
// its volume, plays the upgrade effect when the HUD's button is pressed, then takes the price
// and raises the weapon's level. Closes for good at the weapon's last level.
class WeaponUpgradeBuildingScript : public engine::Component {
public:
    int WeaponBuildingID = 0;  // the weapon this station upgrades
    engine::SceneObject* CanvasObject = nullptr;  // the price panel
    engine::IconImage* WeaponIcon = nullptr;
    engine::ScreenRect* ResourcesParent = nullptr;
    engine::SceneObject* RequiredResourceObject = nullptr;  // template of a price row
    int TotalSpawn = 4;  // rows made; also the most requirements shown
    glm::vec4 ResourcesCompleteColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 ResourcesUnCompleteColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::SceneObject* WeaponEffectObject = nullptr;
    engine::BoxCollider* TriggerBoxCollider = nullptr;
    std::vector<WeaponRequiredResourceScript*> WeaponUpgradeData;  // the rows made
    glm::vec4 col{0.0f};
    std::vector<WeaponUpgradeResources> weaponupgrade;  // the price shown last, and taken
    bool EffectStartCheck = false;
    // Seconds between two checks of the shown price against the counts, which harvesting nearby
    // can change while the player stands here.
    float RecheckDelay = 0.25f;

    static void describe(engine::FieldList<WeaponUpgradeBuildingScript>& f);

    void ShowData(const std::string& icon, const std::vector<WeaponUpgradeResources>& list);
    void ShowData();
    void UIDisableFunction();
    void UpgradeButton(int ID);
    void ValueDetectFunction();


    // What a player sees of the station: open (its volume in the world), the volume to stand in
    // and the weapon it upgrades.
    struct Seen {
        bool open = false;
        const engine::SceneObject* volume = nullptr;
        int weaponID = -1;
    };
    Seen seen() const;
protected:
    void onStart() override;
    void onEnable() override;

private:
    // Colours the shown rows by the counts; true when every shown amount is held.
    bool colourRows();
    void showButton(bool shown, bool pressable);
    engine::Routine PriceRecheckTimeDelay();

    engine::Subscriptions handlers_{this};
};

}  // namespace game
