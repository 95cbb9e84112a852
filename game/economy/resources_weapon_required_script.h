#pragma once

#include "engine/core/component.h"

namespace game {

// A marker component without fields or behaviour.
class ResourcesWeaponRequiredScript : public engine::Component {};

}  // namespace game
