#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <glm/vec3.hpp>

namespace game {

// Turns its object by a fixed number of degrees about its own axes every rendered frame.
class RotateScript : public engine::Component {
public:
    glm::vec3 RotValue{0.0f};

    RotateScript() { receivesFrameCall = true; }

    static void describe(engine::FieldList<RotateScript>& f) { f.field("RotValue", &RotateScript::RotValue); }

protected:
    void onFrame() override;
};

}  // namespace game
