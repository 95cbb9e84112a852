// Compiled as an engine file is, with the engine's include root alone: the engine's own header
// is found, the game's is not.
#include "engine/core/component.h"
#include "game/core/game_store.h"
