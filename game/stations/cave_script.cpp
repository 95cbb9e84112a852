#include "game/stations/cave_script.h"

#include "engine/core/class_registry.h"

namespace game {
ACRE_REGISTER_COMPONENT(CaveScript);
}
