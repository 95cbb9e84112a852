#pragma once

#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "game/player/health_script.h"

#include <string_view>

namespace engine {
class IconImage;
class SceneObject;
class SkinnedMeshShape;
}  // namespace engine

namespace game {

class CharacterAnimationScript;
class HelperAIMovementScript;

// A helper's health: worn down by its own clips away from the stations, raised by the station's
// food; its bar and its speed follow it, and full health sends the helper to work.
class HelperAIHealthScript : public HealthScript {
public:
    HelperAIMovementScript* helperaimovementscript = nullptr;
    CharacterAnimationScript* animationscript = nullptr;
    float CharacterHealth = 100.0f;
    engine::SkinnedMeshShape* skinedmeshrenderer = nullptr;
    int HealthDetect = 1;
    engine::SceneObject* HealthObject = nullptr;
    engine::IconImage* HealthFillBar = nullptr;
    float tempcharacterhealth = 0.0f;

    static void describe(engine::FieldList<HelperAIHealthScript>& f);

    void HealthAddFunction(int health);
    void CharacterHealthDetect();
    // Clip event: one wear step while the player is away from every station.
    void AnimationEvent();

    bool onMessage(std::string_view message, int value) override;

protected:
    void onCreate() override;
    void onStart() override;

private:
    engine::Routine EndTargetSetTimeDelay();
};

}  // namespace game
