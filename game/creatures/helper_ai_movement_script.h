#pragma once

#include "engine/core/component.h"

namespace game {

// A helper companion's movement. Only the unlock that the harvestable holding the helper calls is
// here so far; the rest belongs with the helper.
class HelperAIMovementScript : public engine::Component {
public:
    bool StopCheck = true;  // held until unlocked

    void UnlockCharacter() { StopCheck = false; }
};

}  // namespace game
