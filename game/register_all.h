#pragma once

namespace game {

// Adds everything of the game's to the engine's shared registries, in this order: the engine's
// component classes, the game's component classes by subsystem and its data assets (the names
// content files use), the validator's scene checks, then the models and the game's drawing rules,
// the sounds and the pictures (each in its own fixed order). Nothing registers itself: a new component goes into the list in
// register_all.cpp. Called once at start-up, before any content is read; later calls do nothing.
void registerAll();

}  // namespace game
