#pragma once

#include "engine/core/component.h"

namespace game {

// Fits its object's screen rectangle to the screen's safe area (inside notches and rounded
// corners), once when created; a later change of orientation is not followed.
class SaveAreaFiterScript : public engine::Component {
protected:
    void onCreate() override;
};

}  // namespace game
