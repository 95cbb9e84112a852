#pragma once

#include "engine/core/component.h"

namespace game {

// Hook for the wild creatures, which come later: only the reach-list place the player's reach
// trigger gives a creature is here. Not registered for content until creatures fight back.
class AIHealthScript : public engine::Component {
public:
    int TempResourceID = 0;
};

}  // namespace game
