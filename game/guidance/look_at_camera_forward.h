#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {
class Camera;
}

namespace game {

// Look_At_Script: keeps its object facing the screen by copying the main camera's forward
// every rendered frame (the engine's own per-frame call).
class Look_At_Script : public engine::Component {
public:
    Look_At_Script() { receivesFrameCall = true; }

    engine::Camera* Cam = nullptr;

    static void describe(engine::FieldList<Look_At_Script>& f);

protected:
    void onStart() override;
    void onFrame() override;
};

}  // namespace game
