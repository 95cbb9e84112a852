#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

#include <vector>

namespace engine {
class CharacterController;
class Joystick;
class SceneObject;
}  // namespace engine

namespace game {

class CharacterAnimationScript;

// Moves the player's character from the on-screen joystick, and along the cave path once a cave opens.
class CharacterMovementScript : public engine::Component {
public:
    engine::CharacterController* CC = nullptr;
    CharacterAnimationScript* characteranimator = nullptr;
    engine::Joystick* VJoyStick = nullptr;
    float speed = 1.5f;
    // Added on top of tempspeed, so a character slowed to 0 still walks at 0.5.
    float MinimumSpeed = 0.5f;
    float SlopUpSpeed = 3.0f;
    float rotationSpeed = 600.0f;
    engine::SceneObject* CameraObject = nullptr;
    engine::SceneObject* ParticleTargetPosition = nullptr;
    // Stops joystick handling while set; this class only reads it.
    bool CharacterDieCheck = false;
    float horizontalInput = 0.0f;
    float verticalInput = 0.0f;
    float tempspeed = 0.0f;
    std::vector<engine::SceneObject*> MovementPositions;
    bool GoInsidetheCave = false;
    // Waypoint being walked to; a null one ends the cave walk.
    engine::SceneObject* Target = nullptr;
    int CavePositionCounter = 0;
    // True until the first step taken with the stick, which swaps onboarding entry 0 for entry 1.
    bool JustOneTimeRun = true;

    static void describe(engine::FieldList<CharacterMovementScript>& f);

    void InputFunction();
    void CaveUnlockDelgate(const std::vector<engine::SceneObject*>& transforms);
    void SpeedDecreaseFunction(float health, int damage);
    void SpeedIncreaseFunction(float health, int damage);


    // What a player sees of itself: dead for the moment of the respawn.
    bool dead() const { return CharacterDieCheck; }
protected:
    void onStart() override;
    void onEnable() override;

private:
    void caveWalk();
    void play(const char* state);

    engine::Subscriptions handlers_{this};
};

}  // namespace game
