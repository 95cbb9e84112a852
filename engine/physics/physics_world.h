#pragma once

#include "engine/core/scene_service.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/sweep_neighbourhood.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
struct btCollisionAlgorithmCreateFunc;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class Scene;

// The scene's collision world: colliders, character controllers, rigid bodies and trigger
// contacts. One per scene, made by the first collider that is enabled.
class PhysicsWorld : public SceneService {
public:
    Phase framePhase() const override { return Phase::Physics; }
    static PhysicsWorld& of(Scene& scene);

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // One fixed step: rigid bodies move, then trigger enter / stay / exit are delivered.
    void physicsStep(double dt) override;

    // The nearest solid collider on the ray within `length`; trigger volumes are never hit.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float length,
                                      unsigned layerMask = kAllLayers) const;

    void setGravity(const glm::vec3& g);
    glm::vec3 gravity() const;

    // Trigger pairs touching after the last step.
    std::size_t triggerContactCount() const { return pairs_.size(); }

    // A ray for internal probes: solids only, `self`'s family passed through.
    std::optional<RaycastHit> probe(const glm::vec3& from, const glm::vec3& to, const Collider& self) const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    struct Pair {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        std::uint32_t idA;
        std::uint32_t idB;
    };

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void attach(Rigidbody& rb, Collider& c);
    void placeObject(Collider& c);
    void refreshAabb(btCollisionObject& o);
    void collectContacts();
    void deliver();

    Scene* scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxMesh_, meshBox_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Collider*> colliders_;
    std::vector<Collider*> movers_;  // moving triggers and controllers: synced every step
    std::vector<Rigidbody*> bodies_;
    std::uint32_t nextContactId_ = 1;
    double stepLength_ = 0.02;

    std::vector<Pair> pairs_;    // touching after the last step, by key
    std::vector<Pair> current_;  // scratch
    std::vector<Pair> exits_, enters_, stays_;

    // What the controller moving now may meet; controllers move one at a time, so they share it
    // (and its room).
    SweepNeighbourhood near_;
};

}  // namespace engine
