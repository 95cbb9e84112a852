/*
 * Resets the static cave flags, which would otherwise keep their values from one scene to the
 * next.
 */
#include "game/core/static_variable_script.h"


namespace game {

void StaticVariableScript::onCreate() {
    CaveWallDestroy = false;
    CaveActiveCheck = false;
}

}  // namespace game
