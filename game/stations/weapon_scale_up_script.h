#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace game {

class WeaponUpgradeBuildingScript;

// The upgrade effect of a station: the weapon model pops up, sparkles, rests, and shrinks away;
// at its end the station takes the price.
class WeaponScaleUpScript : public engine::Component {
public:
    engine::SceneObject* WeaponObject = nullptr;
    engine::SceneObject* ParticleObject = nullptr;
    float DefaulTime = 0.15f;  // settle to DefaultScale
    glm::vec3 DefaultScale{1.0f};
    float ScaleUpTime = 0.15f;  // the pop and the final shrink
    glm::vec3 ScaleUp{1.5f};
    float ScaleDownDuration = 0.0f;  // time at rest before the shrink

    static void describe(engine::FieldList<WeaponScaleUpScript>& f);

    void AnimationStart(WeaponUpgradeBuildingScript* station);

private:
    engine::Routine AnimationStartTimeDelay(WeaponUpgradeBuildingScript* station);
    void scaleTo(glm::vec3 to, float duration);
};

}  // namespace game
