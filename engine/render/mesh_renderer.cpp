#include "engine/render/mesh_renderer.h"

#include "engine/core/class_registry.h"

namespace engine {

ACRE_REGISTER_COMPONENT(MeshRenderer);

}  // namespace engine
