#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "game/presentation/vibration_data.h"

#include <glm/vec3.hpp>

namespace game {

// Shakes its object's position around a rest position and puts it back there; a new Begin()
// starts the shake over. Base of the harvestables, which set the rest position.
class ShakeObjectScript : public engine::Component {
public:
    glm::vec3 _startPos{0.0f};
    float _timer = 0.0f;
    glm::vec3 _randomPos{0.0f};
    VibrationData* vibrationdata = nullptr;

    // Usable by subclasses as ShakeObjectScript::describe(f) inside their own describe.
    template <class T>
    static void describe(engine::FieldList<T>& f) {
        f.field("_startPos", static_cast<glm::vec3 T::*>(&ShakeObjectScript::_startPos));
        f.field("_timer", static_cast<float T::*>(&ShakeObjectScript::_timer));
        f.field("_randomPos", static_cast<glm::vec3 T::*>(&ShakeObjectScript::_randomPos));
        f.field("vibrationdata", static_cast<VibrationData* T::*>(&ShakeObjectScript::vibrationdata));
    }

    void Begin();

private:
    engine::Routine Shake();
};

}  // namespace game
