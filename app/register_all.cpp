/*
 * Runs the game's registration first, then adds the app's DevEconomyDemo component to the shared
 * registry.
 */
#include "app/register_all.h"

#include "app/dev_economy_demo.h"
#include "engine/core/class_registry.h"
#include "game/register_all.h"

namespace app {

void registerAll() {
    game::registerAll();
    engine::ComponentRegistry::shared().add<DevEconomyDemo>("DevEconomyDemo");
}

}  // namespace app
