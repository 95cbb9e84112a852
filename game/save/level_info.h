#pragma once

#include "engine/core/component.h"

namespace game {

// Marks the root object of one level template of the level list.
class LevelInfo : public engine::Component {};

}  // namespace game
