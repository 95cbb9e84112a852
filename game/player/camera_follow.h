#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// Follows the player smoothly with one of several offsets; after a cave opens it watches the
// cave's fixed view point instead.
class CameraFollow : public engine::Component {
public:
    engine::SceneObject* Player = nullptr;
    engine::SceneObject* target = nullptr;
    float RotationSpeed = 1.0f;
    float smoothSpeed = 0.125f;
    std::vector<glm::vec3> offset;
    glm::vec3 tempOffSet{0.0f};
    engine::SceneObject* EnvironmentPosition = nullptr;
    int IndexValue = 2;

    static void describe(engine::FieldList<CameraFollow>& f);

    void UpdateFunction();
    void ChangeOffSet(int Index);
    void CameraMoveOnTop(const std::vector<engine::SceneObject*>& pos);

protected:
    void onStart() override;
    void onEnable() override;

private:
    engine::Subscriptions handlers_{this};
};

}  // namespace game
