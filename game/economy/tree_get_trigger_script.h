#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class CharacterAnimationScript;
class CharacterWeaponScript;

// On one of the player's trigger volumes: the targets in reach (harvestables, creatures, caves),
// in order of entry, and the attack switch of the character's animation.
class TreeGetTriggerScript : public engine::Component {
public:
    CharacterAnimationScript* CharacterAnimator = nullptr;
    CharacterWeaponScript* CharacterWeapon = nullptr;
    int Count = 0;
    std::vector<engine::SceneObject*> TempObject;

    static void describe(engine::FieldList<TreeGetTriggerScript>& f);

    void TreeAddFunction(engine::SceneObject* ResourceObject);
    // Removes entry `ID` when there is one (or, when that one is still in reach, the entry that
    // is not); Count drops and the others are renumbered either way.
    void TreeRemoveFunction(int ID);
    void TreeCutFunction() {}

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    void onEnable() override;

private:
    void attack(int ID, int weaponLevel);
    int currentWeaponLevel() const;

    engine::Subscriptions handlers_{this};
};

}  // namespace game
