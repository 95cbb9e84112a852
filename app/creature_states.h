#pragma once

#include <string>

namespace game {
class AIMovementScript;
class HelperAIMovementScript;
}  // namespace game

namespace app {

// What a creature or helper is doing, in the words a tester uses, read off its fields and its
// animation: "locked", "idle at home", "chasing", "striking", "waiting far", "walking home",
// "dead" for a creature; "locked", "going to sit", "sitting", "waiting", "going to the wall",
// "hitting the wall", "walking into the cave", "in the cave" (and "walking" on the way to a
// target it was neither sent to sit at nor to work at) for a helper.
std::string creatureState(const game::AIMovementScript& creature);
std::string helperState(const game::HelperAIMovementScript& helper);

}  // namespace app
