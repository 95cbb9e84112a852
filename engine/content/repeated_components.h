#pragma once

#include "engine/content/content_error.h"

#include <string>

namespace engine {

class Scene;

// Adds one error for each class that an object of `scene` carries more than once although
// the class is meant to be alone on its object (Component::mayRepeat).
void checkRepeatedComponents(const Scene& scene, const std::string& file, ContentErrors& errors);

}  // namespace engine
