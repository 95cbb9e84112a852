/*
 * Raises the shared frame and physics-step events from the engine's own calls; the creatures, for
 * one, take their FixedUpdateFunction step from the latter.
 */
#include "game/core/update_script.h"

#include "game/core/delegate_script.h"

namespace game {

UpdateScript::UpdateScript() {
    receivesFrameCall = true;
    receivesPhysicsStep = true;
}

void UpdateScript::TempFunction(int, bool, int) {}

void UpdateScript::onAppPause(bool paused) {
    if (paused) stopAllRoutines();
}

void UpdateScript::onEnable() { handlers_.add<&UpdateScript::TempFunction>(DelegateScript::getresourcescollect); }

void UpdateScript::onFrame() { DelegateScript::updatefunction.raise(); }

void UpdateScript::onPhysicsStep() { DelegateScript::fixedupdatefunction.raise(); }

}  // namespace game
