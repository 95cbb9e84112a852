/*
 * Turns a press into calls: press() picks the refusal bindings or the normal ones, copies them,
 * and run() delivers them in order; enabling or disabling the button calls partsChanged on the
 * scene's SceneUi.
 */
#include "engine/ui/button.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/scene_ui.h"

namespace engine {

void Button::onEnable() { SceneUi::of(scene()).partsChanged(); }

void Button::onDisable() { SceneUi::of(scene()).partsChanged(); }

void Button::run(const std::vector<ButtonBinding>& calls) const {
    for (const ButtonBinding& b : calls) {
        // A binding without a target or operation is skipped silently; one that no component takes
        // is logged, and the later ones still run.
        if (b.target && !b.operation.empty() && !b.invoke())
            log::warning("button '" + object().name + "': no component on '" + b.target->name + "' takes '" +
                         b.operation + "'");
    }
}

bool Button::press() {
    if (!enabled() || !object().activeInHierarchy()) return false;
    if (!interactable) {
        if (refusedBindings.empty()) return false;
        run(std::vector<ButtonBinding>(refusedBindings));  // a copy, as below
        return true;
    }
    // Copies: a bound call may change this button or destroy its object's siblings.
    const std::vector<ButtonBinding> content = bindings;
    const std::vector<std::function<void()>> calls = onPress;
    run(content);
    for (const auto& call : calls)
        if (call) call();
    return true;
}

}  // namespace engine
