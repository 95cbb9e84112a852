#include "engine/ui/button_binding.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

bool ButtonBinding::invoke() const {
    if (!target || operation.empty()) return false;
    int taken = 0;
    // By index: a call may add components to its target.
    const auto& components = target->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!component.empty() && c->className() != component) continue;
        if (c->onMessage(operation, argument)) ++taken;
    }
    return taken > 0;
}

}  // namespace engine
