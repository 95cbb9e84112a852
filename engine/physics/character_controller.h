#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/sweep_neighbourhood.h"

namespace engine {

// An upright capsule moved by displacements with collide-and-slide: it climbs steps up to
// stepOffset, does not climb slopes steeper than slopeLimit and keeps skinWidth from what it
// touches. Its object's position follows each move. Meets trigger volumes like a rigid body.
class CharacterController : public Collider {
public:
    CharacterController();
    // The object moves as its one capsule does.
    bool mayRepeat() const override { return false; }

    glm::vec3 center{0.0f, 1.0f, 0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.02f;
    // Off: it walks through other controllers and they through it, so nobody who walks can hold
    // it up, nor it them (one led along a path it has to finish, say).
    bool meetsCharacters = true;

    static void describe(FieldList<CharacterController>& f) {
        f.field("center", &CharacterController::center);
        f.field("radius", &CharacterController::radius);
        f.field("height", &CharacterController::height);
        f.field("stepOffset", &CharacterController::stepOffset);
        f.field("slopeLimit", &CharacterController::slopeLimit);
        f.field("skinWidth", &CharacterController::skinWidth);
        f.field("meetsCharacters", &CharacterController::meetsCharacters);
    }

    // Moves at once; does nothing while the controller is disabled or its object hidden.
    void Move(const glm::vec3& displacement);
    // Touched walkable ground below during the last move.
    bool isGrounded() const { return grounded_; }

protected:
    std::unique_ptr<btCollisionShape> buildShape(const glm::vec3& scale) override;
    glm::vec3 shapeCenter() const override { return center; }
    glm::vec4 shapeSizes() const override { return glm::vec4(radius, height, 0.0f, 0.0f); }

private:
    struct Attempt {
        glm::vec3 position;
        bool grounded = false;
        bool climbedSteep = false;
    };
    Attempt attempt(const glm::vec3& start, const glm::vec3& horizontal, float stepUp, float down, bool snap) const;
    bool walkable(const glm::vec3& normal) const;
    std::optional<SweepNeighbourhood::Hit> sweep(const glm::vec3& from, const glm::vec3& to) const;
    bool grounded_ = false;
};

}  // namespace engine
