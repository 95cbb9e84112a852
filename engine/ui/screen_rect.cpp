#include "engine/ui/screen_rect.h"

#include "engine/core/class_registry.h"

namespace engine {

ACRE_REGISTER_COMPONENT(ScreenRect);

}  // namespace engine
