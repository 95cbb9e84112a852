#pragma once

#include "engine/core/fields.h"

#include <string>

namespace engine {

class SceneObject;

// A call a button makes when pressed, set in content: the operation is delivered by name, with
// `argument`, to the target's components (only those of class `component` when it is set).
struct ButtonBinding {
    SceneObject* target = nullptr;
    std::string component;
    std::string operation;
    int argument = 0;

    static void describe(FieldList<ButtonBinding>& f) {
        f.field("target", &ButtonBinding::target);
        f.field("component", &ButtonBinding::component);
        f.field("operation", &ButtonBinding::operation);
        f.field("argument", &ButtonBinding::argument);
    }

    // Delivers the operation; false when no component took it (or nothing is bound).
    bool invoke() const;
};

}  // namespace engine
