/*
 * Resets both shared flags on creation, because statics outlive the scene that set them.
 */
#include "game/core/static_variable_script.h"

#include "engine/core/class_registry.h"

namespace game {

ACRE_REGISTER_COMPONENT(StaticVariableScript);

void StaticVariableScript::onCreate() {
    CaveWallDestroy = false;
    CaveActiveCheck = false;
}

}  // namespace game
