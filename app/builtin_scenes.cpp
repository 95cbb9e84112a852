/*
 * Registers a "Tutorial" scene under its name; the builder passed along fills the scene it is
 * given with a single manager object carrying three core scripts.
 */
#include "app/builtin_scenes.h"

#include "engine/core/runtime.h"
#include "game/core/delegate_script.h"
#include "game/core/static_variable_script.h"
#include "game/core/update_script.h"

namespace app {

void registerBuiltinScenes(engine::Runtime& runtime) {
    runtime.registerScene("Tutorial", [](engine::Scene& scene) {
        auto& manager = scene.createObject("GameManager");
        manager.addComponent<game::DelegateScript>();
        manager.addComponent<game::UpdateScript>();
        manager.addComponent<game::StaticVariableScript>();
    });
}

}  // namespace app
