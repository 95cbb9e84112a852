#pragma once

#include "engine/core/component.h"

namespace game {

// Hook for the wild creatures, which come later: only what the player's weapon and a harvestable
// guarding a creature read and call is here. Not registered for content until creatures move.
class AIMovementScript : public engine::Component {
public:
    int WeaponRequiredID = 0;  // the weapon the player draws against this creature
    bool StopCheck = false;    // locked until unlocked

    void UnlockCharacter() { StopCheck = false; }
};

}  // namespace game
