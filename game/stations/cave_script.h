#pragma once

#include "engine/core/component.h"

namespace game {

// Hook for the caves, which come later: only the reach-list place the player's reach trigger
// gives the cave wall is here, so the world controller can already look for "Main_Cave".
// Not registered for content until the wall takes hits and opens.
class CaveScript : public engine::Component {
public:
    int TempResourceID = 0;
};

}  // namespace game
