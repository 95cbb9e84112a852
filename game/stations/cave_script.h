#pragma once

#include "engine/core/component.h"

namespace game {

// The cave of a world, looked up by the world controller under the name "Main_Cave".
class CaveScript : public engine::Component {};

}  // namespace game
