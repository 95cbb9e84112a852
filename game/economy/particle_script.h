#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"
#include "game/economy/targets.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// A harvest-drop flight group: showing it bursts its items along paths of their own, each
// ending at the player's collect point; the group hides a while after the last arrival.
class ParticleScript : public engine::Component {
public:
    int ResourceID = 0;
    std::vector<engine::SceneObject*> FirstTargetPosition;
    float MoveSpeed = 1.0f;
    std::vector<engine::SceneObject*> MoveObject;
    engine::SceneObject* FinalTarget = nullptr;
    float FinalTargetMoveSpeed = 0.0f;
    bool MoveCheck = false;
    glm::vec3 RotateValue{1.0f, 1.0f, 1.0f};
    std::vector<Targets> targets;
    float ObjectDisableTime = 1.0f;
    std::vector<int> IndexStore;
    int DisableCounter = 0;
    bool FirstTimeRun = true;

    static void describe(engine::FieldList<ParticleScript>& f) {
        f.field("ResourceID", &ParticleScript::ResourceID);
        f.field("FirstTargetPosition", &ParticleScript::FirstTargetPosition);
        f.field("MoveSpeed", &ParticleScript::MoveSpeed);
        f.field("MoveObject", &ParticleScript::MoveObject);
        f.field("FinalTargetMoveSpeed", &ParticleScript::FinalTargetMoveSpeed);
        f.field("RotateValue", &ParticleScript::RotateValue);
        f.field("targets", &ParticleScript::targets);
        f.field("ObjectDisableTime", &ParticleScript::ObjectDisableTime);
    }

    // The per-physics-step flight of every item.
    void MovementFunction();

    // Items flying this flight: those that found a path of their own.
    int flyingItems() const { return flying_; }
    // The group's hide is scheduled and not yet done.
    bool hidePending() const { return hidePending_; }

protected:
    void onEnable() override { RunThisFunctionOnEnable(); }
    void onDisable() override { RunThisFunctionOnDisable(); }

private:
    void RunThisFunctionOnEnable();
    void RunThisFunctionOnDisable();
    // Once in the copy's life: every path gets its speeds and a last leg to the collect point.
    void prepare();
    // Counts down the delay between the last arrival and the hide inside the physics step,
    // so that a flight never allocates a routine.
    bool ObjectDisableTimeDelay(double dt);

    bool prepared_ = false;
    int flying_ = 0;
    bool hidePending_ = false;
    double hideLeft_ = 0.0;

    engine::Subscriptions handlers_{this};
};

}  // namespace game
