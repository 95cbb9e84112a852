#pragma once

#include "engine/render/mesh_library.h"

namespace game {

// The game's drawing rules, beside its models: the palette of the worlds, the pose of every
// animator state its characters play, and how their animators and shapes show (the attack layer
// over the walk, a red tint while hurt, a hungry player's thinner body). game::registerAll adds
// them to the shared mesh library.
void registerGameLook(engine::MeshLibrary& library);

}  // namespace game
