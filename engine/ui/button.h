#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/button_binding.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A pressable screen rectangle. Pointer hits come from UiEvents; code may press it directly.
class Button : public Component {
public:
    bool interactable = true;
    std::vector<ButtonBinding> bindings;
    // Calls made instead when it is pressed while not pressable, to say so (a shake, a sound).
    // A button with any of them takes pointer hits even while it is not pressable.
    std::vector<ButtonBinding> refusedBindings;
    // Calls bound in code; run after the content bindings.
    std::vector<std::function<void()>> onPress;
    // Tint multiplier applied to the object's image while held and while not pressable.
    glm::vec4 pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
    glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.75f};

    static void describe(FieldList<Button>& f) {
        f.field("interactable", &Button::interactable);
        f.field("bindings", &Button::bindings);
        f.field("refusedBindings", &Button::refusedBindings);
        f.field("pressedTint", &Button::pressedTint);
        f.field("disabledTint", &Button::disabledTint);
    }

    // Runs every bound call when the button is pressable, active and enabled; while it is not
    // pressable (but active and enabled), its refusal calls. Returns whether it ran either.
    bool press();
    // Whether a pointer landing on it is its own: pressable, or with something to say when not.
    bool takesHits() const { return interactable || !refusedBindings.empty(); }

    // Set by UiEvents while a pointer is held down on this button.
    bool held = false;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void run(const std::vector<ButtonBinding>& calls) const;
};

}  // namespace engine
