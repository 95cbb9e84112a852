#include "engine/ui/text_label.h"

#include "engine/core/class_registry.h"

namespace engine {

ACRE_REGISTER_COMPONENT(TextLabel);

}  // namespace engine
