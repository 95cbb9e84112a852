#pragma once

#include "engine/core/component.h"

namespace game {

// The cave of a world, looked up by the world controller under the name "Main_Cave".
class CaveScript : public engine::Component {
public:
    int TempResourceID = 0;  // the cave's place in the player's reach list
};

}  // namespace game
