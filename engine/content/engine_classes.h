#pragma once

#include "engine/core/class_registry.h"

namespace engine {

// The engine's own components (colliders, renderers, animators, audio sources, UI elements), by
// the names content files use.
void registerEngineClasses(ComponentRegistry& components);

}  // namespace engine
