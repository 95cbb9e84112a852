#pragma once

#include "engine/core/component.h"

namespace game {

// A wild creature's movement. Only what the player's weapon and the harvestable that guards the
// creature use is here so far; the rest belongs with the creature.
class AIMovementScript : public engine::Component {
public:
    int WeaponRequiredID = 0;  // the weapon the player draws against this creature
    bool StopCheck = false;    // locked until unlocked

    void UnlockCharacter() { StopCheck = false; }
};

}  // namespace game
