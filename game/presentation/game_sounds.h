#pragma once

#include "engine/audio/clip_library.h"
#include "engine/audio/clip_recipe.h"

#include <vector>

namespace game {

// Every sound the game synthesises, in a fixed order. game::registerAll adds them to the
// shared clip library.
const std::vector<engine::ClipRecipe>& gameSounds();

// Adds every game sound to `library`; false if any name was already taken there.
bool registerGameSounds(engine::ClipLibrary& library);

}  // namespace game
