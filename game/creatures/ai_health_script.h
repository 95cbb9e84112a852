#pragma once

#include "engine/core/component.h"

namespace game {

// A wild creature's health. Only the reach-list place the player's reach trigger gives it is
// here so far; the rest belongs with the creature.
class AIHealthScript : public engine::Component {
public:
    int TempResourceID = 0;
};

}  // namespace game
