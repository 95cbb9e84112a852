#pragma once

#include "engine/ui/picture_library.h"

namespace game {

// Adds the game's icons to `library`: the resources (wood, stone, metal_ore, ingot, apple,
// meat_raw, meat_cooked, coin), signs (heart, lock, arrow, hand, star, check) and weapons (axe,
// pickaxe, sword). False if any could not be added. game::registerAll adds them to the shared
// library.
bool registerGamePictures(engine::PictureLibrary& library);

}  // namespace game
