#include "engine/ui/icon_image.h"

#include "engine/core/class_registry.h"

namespace engine {

ACRE_REGISTER_COMPONENT(IconImage);

}  // namespace engine
