/*
 * Registers DelegateScript as a component with the engine's class registry.
 */
#include "game/core/delegate_script.h"

#include "engine/core/class_registry.h"

namespace game {
ACRE_REGISTER_COMPONENT(DelegateScript);
}
