#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/subscriptions.h"

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace game {

// Serves the pop-in requests of DelegateScript::scaleup: after a delay the object shows and its
// scale goes to a peak and then to its end value. Requests run side by side.
class ScaleUpScript : public engine::Component {
public:
    // `StartPosition` is not used.
    void ScaleUpFunction(engine::SceneObject* obj, float StartDelay, glm::vec3 StartPosition, glm::vec3 ScaleUp,
                         glm::vec3 ScaleDown, float Duration);

protected:
    void onEnable() override;

private:
    engine::Routine PopIn(engine::SceneObject* obj, float StartDelay, glm::vec3 ScaleUp, glm::vec3 ScaleDown,
                          float Duration);

    engine::Subscriptions handlers_{this};
};

}  // namespace game
