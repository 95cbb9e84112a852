/*
 * Runs a button's content bindings, then its code callbacks, when pressed, and tells the scene's
 * UI when the button is enabled or disabled.
 */
#include "engine/ui/button.h"

#include "engine/core/class_registry.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/scene_ui.h"

namespace engine {

ACRE_REGISTER_COMPONENT(Button);

void Button::onEnable() { SceneUi::of(scene()).partsChanged(); }

void Button::onDisable() { SceneUi::of(scene()).partsChanged(); }

bool Button::press() {
    if (!interactable || !enabled() || !object().activeInHierarchy()) return false;
    // Copies: a bound call may change this button or destroy its object's siblings.
    const std::vector<ButtonBinding> content = bindings;
    const std::vector<std::function<void()>> calls = onPress;
    for (const ButtonBinding& b : content) {
        // Unfilled bindings are skipped silently; only a complete one that no component takes is
        // worth a warning.
        if (b.target && !b.operation.empty() && !b.invoke())
            log::warning("button '" + object().name + "': no component on '" + b.target->name + "' takes '" +
                         b.operation + "'");
    }
    for (const auto& call : calls)
        if (call) call();
    // True even when nothing was bound or no component took the operation.
    return true;
}

}  // namespace engine
