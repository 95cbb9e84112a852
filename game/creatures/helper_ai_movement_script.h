#pragma once

#include "engine/core/component.h"

namespace game {

// Hook for the helper companions, which come later: only the unlock that a harvestable holding a
// helper calls is here. Not registered for content until helpers move.
class HelperAIMovementScript : public engine::Component {
public:
    bool StopCheck = true;  // held until unlocked

    void UnlockCharacter() { StopCheck = false; }
};

}  // namespace game
