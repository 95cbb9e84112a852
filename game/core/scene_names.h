#pragma once

namespace game {

// The first world: where a new game starts, and what a stored scene name that names no scene
// opens instead.
inline constexpr const char* kFirstWorldScene = "Tutorial";

}  // namespace game
