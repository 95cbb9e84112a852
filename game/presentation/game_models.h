#pragma once

#include "engine/render/mesh_library.h"

#include <string>
#include <vector>

namespace game {

// The materials the "ground" kind is drawn in.
const std::vector<std::string>& groundMaterials();

// Adds every game model to `library`; false if any name was already taken there.
// game::registerAll adds them to the shared mesh library.
bool registerGameModels(engine::MeshLibrary& library);

}  // namespace game
