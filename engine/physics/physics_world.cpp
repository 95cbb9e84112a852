/*
 * Runs one Bullet world for a scene and turns its results into object poses and trigger events.
 * Each step pushes outside moves and forces into Bullet, simulates, copies the poses of awake
 * bodies back, then compares the touching trigger pairs with those of the step before. Colliders
 * and rigid bodies register by raw pointer and may arrive in either order; whichever comes second
 * joins the two. A collider's contact id changes with each registration, and pairs are keyed and
 * checked by it.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_mesh_algorithm.h"
#include "engine/physics/bullet_glue.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_overlap.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

using namespace physics;

namespace {

// Contact points closer than this count as touching.
constexpr btScalar kTouchDistance = 1e-3f;

// Bullet calls this for new contact points on objects flagged CF_CUSTOM_MATERIAL_CALLBACK, which
// addCollider sets on triangle meshes. It corrects normals at edges shared by two triangles, so
// that a body sliding over flat ground does not catch on the seams. The triangle side has to be
// passed first, hence the two mirrored calls.
bool adjustInternalEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0, int index0,
                         const btCollisionObjectWrapper* w1, int partId1, int index1) {
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    else if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w0, w1, partId0, index0);
    return true;
}

// Group / mask as usual, and never two parts of one object family.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        // The family test keeps, for example, a trigger on a child object from reporting its own
        // parent.
        const Collider* a = colliderOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Collider* b = colliderOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return !(a && b && sameFamily(*a, *b));
    }
};

// A trigger pair of convex shapes needs only to know whether they touch: collectContacts tests
// that directly, so the dispatcher builds no contacts for it.
bool testedDirectly(const btCollisionObject* a, const btCollisionObject* b) {
    // Joining the groups asks whether either side is a trigger. Both objects must be in the Bullet
    // world, since the groups are read from their broadphase handles.
    const int groups = a->getBroadphaseHandle()->m_collisionFilterGroup | b->getBroadphaseHandle()->m_collisionFilterGroup;
    return (groups & kTriggerGroups) && a->getCollisionShape()->isConvex() && b->getCollisionShape()->isConvex();
}

struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // collectContacts uses the same test to choose its pairs. The two must agree, or a trigger
        // pair would be checked by both routes or by neither.
        return !testedDirectly(a, b) && btCollisionDispatcher::needsCollision(a, b);
    }
};

// Closest hit on solids, with the mesh triangle the ray met.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    unsigned layerMask = kAllLayers;
    const Collider* exclude = nullptr;
    int triangle = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Rays pass through trigger volumes whatever the layer mask says.
        if (proxy->m_collisionFilterGroup & kTriggerGroups) return false;
        const Collider* c = colliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!c || !(layerBit(c->layer()) & layerMask)) return false;
        return !(exclude && sameFamily(*c, *exclude));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet reports a hit only if it is no farther than the closest so far, so the last value
        // written belongs to the final hit. A hit without triangle information resets it to -1, so
        // an index from a farther mesh does not stay behind.
        triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

bool isConvex(const btCollisionShape* s) { return s && s->isConvex(); }

template <class T>
void eraseOne(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

// Bullet gives an object a broadphase handle when it is added and clears it on removal, so the
// handle tells a kept but unregistered object from one in the world.
bool inBulletWorld(const btCollisionObject* o) { return o && o->getBroadphaseHandle(); }

// The offset is scaled in local space before it is rotated. With an offset of (0, 1, 0), a scale
// of 2 and no rotation, the shape's centre lies 2 above the object, or 1 above it when scaled is
// false, as for a character.
btTransform poseOf(const Collider& c, const glm::vec3& offsetLocal, bool scaled) {
    const SceneObject& o = c.object();
    const glm::quat rot = o.rotation();
    const glm::vec3 offset = rot * (scaled ? offsetLocal * o.lossyScale() : offsetLocal);
    return btTransform(toBt(rot), toBt(o.position() + offset));
}

}  // namespace

// The world is made on first use and then shared through the scene's services.
PhysicsWorld& PhysicsWorld::of(Scene& scene) {
    if (auto* w = scene.services().find<PhysicsWorld>()) return *w;
    return scene.services().emplace<PhysicsWorld>(scene);
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get());
    // Small boxes resting on ground meshes are the common case; generic GJK per triangle is slow.
    boxMesh_ = std::make_unique<BoxMeshAlgorithm::CreateFunc>(false);
    meshBox_ = std::make_unique<BoxMeshAlgorithm::CreateFunc>(true);
    // Bullet looks algorithms up by the ordered pair of shape types, so box against mesh and mesh
    // against box each need an entry.
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE, boxMesh_.get());
    dispatcher_->registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, meshBox_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Statics sleep and are never re-boxed; only what moves is.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // This callback and gDeactivationTime below are Bullet globals, shared by every physics world
    // in the process.
    gContactAddedCallback = &adjustInternalEdges;
    // Resting items are the common case: fewer solver passes, and a body still for half a
    // second sleeps (the default waits two). Under normal gravity a thrown body is below 1 m/s
    // for only 0.2 s at its apex, so it never sleeps in the air.
    world_->getSolverInfo().m_numIterations = 5;
    gDeactivationTime = 0.5f;
    // Room for a busy scene's trigger contacts, so that steady play does not grow them.
    for (auto* v : {&pairs_, &current_, &exits_, &enters_, &stays_}) v->reserve(256);
}

// Components may still be alive here, so their links are cleared; their own later teardown then
// finds world_ null and does not call back into this world. Bullet objects are removed before they
// are freed, and the shapes stay with their colliders.
PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* rb : bodies_) {
        if (rb->body_) world_->removeRigidBody(rb->body_.get());
        rb->body_.reset();
        rb->collider_ = nullptr;
        rb->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        if (inBulletWorld(c->bulletObject_.get())) world_->removeCollisionObject(c->bulletObject_.get());
        c->bulletObject_.reset();
        c->objectRole_ = Collider::Role::None;
        c->body_ = nullptr;
        c->world_ = nullptr;
        c->role_ = Collider::Role::None;
        c->contactId_ = 0;
    }
}

void PhysicsWorld::setGravity(const glm::vec3& g) { world_->setGravity(toBt(g)); }
glm::vec3 PhysicsWorld::gravity() const { return toGlm(world_->getGravity()); }

// With forced box updates off, a static moved by syncTransform would keep its old broadphase box
// without this. An object that is not in the Bullet world has no box to update.
void PhysicsWorld::refreshAabb(btCollisionObject& o) {
    if (o.getBroadphaseHandle()) world_->updateSingleAabb(&o);
}

void PhysicsWorld::placeObject(Collider& c) {
    const bool controller = c.role_ == Collider::Role::Character;
    const btTransform t = poseOf(c, c.shapeCenter(), !controller);
    // A collider carried by a body may still keep a static object from earlier, so the body is
    // tried first.
    if (c.body_ && c.body_->body_) {
        c.body_->body_->setWorldTransform(t);
        c.body_->body_->setInterpolationWorldTransform(t);
        // Recorded so that the next physicsStep does not take this placement for another outside
        // move.
        c.body_->lastPosition_ = c.object().position();
    } else if (c.bulletObject_) {
        c.bulletObject_->setWorldTransform(t);
    }
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.world_) return;
    const bool controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    // A character's capsule ignores the object's scale, so scaling the object does not make it
    // rebuild.
    const glm::vec3 scale = controller ? glm::vec3(1.0f) : c.object().lossyScale();
    if (!c.shapeFits(scale)) {
        // The old shape must be gone before buildShape runs, because a mesh collider replaces the
        // arrays that shape reads.
        c.dropShape();
        c.shape_ = c.buildShape(scale);
        c.shapeScale_ = scale;
        c.shapeSizes_ = c.shapeSizes();
    }
    c.world_ = this;
    c.contactId_ = nextContactId_++;
    colliders_.push_back(&c);

    if (controller) {
        c.role_ = Collider::Role::Character;
    } else if (c.isTrigger) {
        c.role_ = c.movesWithObject ? Collider::Role::MovingTrigger : Collider::Role::Trigger;
    } else {
        Rigidbody* rb = c.object().getComponent<Rigidbody>();
        // A body carries one collider, and it must be convex. With two boxes on one object, the
        // first to register joins the body and the second becomes a static; a triangle mesh is
        // always left static.
        if (rb && rb->world_ == this && !rb->collider_ && isConvex(c.shape_.get())) {
            attach(*rb, c);
            return;
        }
        c.role_ = Collider::Role::Static;
    }

    int group = kSolidStatic, mask = kMaskSolidStatic;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    bool moves = false;
    switch (c.role_) {
        case Collider::Role::Trigger:
            group = kTriggerStatic, mask = kMaskTriggerStatic;
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            break;
        case Collider::Role::MovingTrigger:
            group = kTriggerMoving, mask = kMaskTriggerMoving;
            flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
            moves = true;
            break;
        case Collider::Role::Character:
            group = kCharacter, mask = kMaskCharacter;
            flags = btCollisionObject::CF_KINEMATIC_OBJECT;
            moves = true;
            break;
        default:
            if (c.shape_->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
                // Without this flag Bullet does not call adjustInternalEdges for contacts on the
                // mesh.
                flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
                group = kSolidMesh, mask = kMaskSolidMesh;
            }
            break;
    }
    // The flags belong to the role, so an object made for another role is replaced. A new shape
    // needs no test here, because dropShape has already freed the object that pointed to the old
    // one.
    if (!c.bulletObject_ || c.objectRole_ != c.role_) {
        c.bulletObject_ = std::make_unique<btCollisionObject>();
        c.bulletObject_->setCollisionShape(c.shape_.get());
        c.bulletObject_->setUserPointer(&c);
        c.bulletObject_->setCollisionFlags(flags);
        c.objectRole_ = c.role_;
    }
    // A kept object starts over as a new one would.
    c.bulletObject_->forceActivationState(moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.bulletObject_->setDeactivationTime(0);
    // Placed before it is added, since Bullet computes the broadphase box on adding and a static's
    // box is not refreshed by the step.
    placeObject(c);
    world_->addCollisionObject(c.bulletObject_.get(), group, mask);
    if (moves) movers_.push_back(&c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.world_ != this) return;
    if (c.body_) {
        Rigidbody& rb = *c.body_;
        // The btRigidBody goes with its collider, and its velocity with it. The Rigidbody stays in
        // bodies_ with a null body_, ready for addCollider to attach a collider again.
        if (rb.body_) world_->removeRigidBody(rb.body_.get());
        rb.body_.reset();
        rb.collider_ = nullptr;
        c.body_ = nullptr;
    }
    // Out of the world nothing meets it; shape and object are kept for the next enable.
    if (inBulletWorld(c.bulletObject_.get())) world_->removeCollisionObject(c.bulletObject_.get());
    eraseOne(colliders_, &c);
    eraseOne(movers_, &c);
    // The contact ends without an exit.
    std::erase_if(pairs_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
    c.world_ = nullptr;
    c.role_ = Collider::Role::None;
    c.contactId_ = 0;
}

void PhysicsWorld::attach(Rigidbody& rb, Collider& c) {
    c.role_ = Collider::Role::Body;
    c.body_ = &rb;
    rb.collider_ = &c;
    // Bullet treats a mass of zero as static, so zero and negative masses are raised to 0.001.
    const btScalar mass = std::max(rb.mass, 1e-3f);
    btVector3 inertia(0, 0, 0);
    c.shape_->calculateLocalInertia(mass, inertia);
    // No motion state is given: physicsStep reads the pose straight from the body.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, c.shape_.get(), inertia);
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    // The constructor's sleep time relies on this speed. At 1 m/s a thrown body is slow for 2 * 1
    // / 9.81 = 0.2 s around its apex; at 3 m/s it would be 0.6 s, longer than the half second
    // after which a body sleeps.
    info.m_linearSleepingThreshold = 1.0f;
    info.m_angularSleepingThreshold = 1.5f;
    rb.body_ = std::make_unique<btRigidBody>(info);
    rb.body_->setUserPointer(&c);
    // Needs c.body_ and rb.body_ set, as placeObject picks its target by them.
    placeObject(c);
    world_->addRigidBody(rb.body_.get(), kBody, kMaskBody);
}

// Handles the case where the collider registered first and became a static: the first convex one
// is taken over. If there is none, the body waits without a btRigidBody until addCollider finds
// it.
void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.world_) return;
    rb.world_ = this;
    bodies_.push_back(&rb);
    const auto& comps = rb.object().components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        auto* c = dynamic_cast<Collider*>(comps[i].get());
        if (!c || c->world_ != this || c->role_ != Collider::Role::Static || !isConvex(c->shape_.get())) continue;
        world_->removeCollisionObject(c->bulletObject_.get());
        // The contact id is kept here, so only the remembered pairs are dropped. A trigger still
        // touching the collider reports a new enter after the next step.
        std::erase_if(pairs_, [&](const Pair& p) { return p.a == c || p.b == c; });
        attach(rb, *c);
        break;
    }
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    if (rb.world_ != this) return;
    // Read now, because removeCollider clears rb.collider_.
    Collider* c = rb.collider_;
    if (c) removeCollider(*c);
    eraseOne(bodies_, &rb);
    // Cleared before the collider is added again: addCollider attaches only to a body whose world_
    // is this one, so the collider becomes static instead of rejoining.
    rb.world_ = nullptr;
    // A collider left behind goes back to being static where the body left it.
    if (c && c->isActiveAndEnabled()) addCollider(*c);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float length,
                                                unsigned layerMask) const {
    const float dl = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative lengths.
    if (!(length > 0.0f) || !(dl > 1e-8f)) return std::nullopt;
    const glm::vec3 to = origin + direction / dl * length;
    RayCallback cb(toBt(origin), toBt(to));
    cb.layerMask = layerMask;
    world_->rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (!cb.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = toGlm(cb.m_hitNormalWorld.normalized());
    // The direction was normalised, so the fraction scales length directly: a hit at fraction 0.25
    // of a ray of length 10 is 2.5 away.
    hit.distance = cb.m_closestHitFraction * length;
    hit.collider = colliderOf(cb.m_collisionObject);
    hit.triangleIndex = cb.triangle;
    return hit;
}

// Unlike raycast, it takes both end points, sees solids on all layers and ignores the whole object
// family of self.
std::optional<RaycastHit> PhysicsWorld::probe(const glm::vec3& from, const glm::vec3& to, const Collider& self) const {
    RayCallback cb(toBt(from), toBt(to));
    cb.exclude = &self;
    world_->rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (!cb.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = toGlm(cb.m_hitNormalWorld.normalized());
    hit.distance = cb.m_closestHitFraction * glm::length(to - from);
    hit.collider = colliderOf(cb.m_collisionObject);
    hit.triangleIndex = cb.triangle;
    return hit;
}

void PhysicsWorld::physicsStep(double dt) {
    stepLength_ = dt;
    for (Rigidbody* rb : bodies_) {
        // A null body means that no collider is attached. attach sets body_ and collider_ together
        // and removal clears both, so collider_ can be used below without a test.
        btRigidBody* body = rb->body_.get();
        if (!body) continue;
        // Someone moved the object: the body jumps there.
        if (glm::length(rb->object().position() - rb->lastPosition_) > 1e-5f) {
            placeObject(*rb->collider_);
            body->activate(true);
        }
        // A sleeping body would ignore the force, so it is woken first. Bullet clears applied
        // forces after the step, and zeroing the pending value keeps this one to a single step. A
        // body without a collider was skipped above and keeps its force until it has one.
        if (rb->pendingForce_ != glm::vec3(0.0f)) {
            body->activate(true);
            body->applyCentralForce(toBt(rb->pendingForce_));
            rb->pendingForce_ = glm::vec3(0.0f);
        }
    }
    for (Collider* c : movers_) placeObject(*c);

    // Zero substeps makes Bullet advance by exactly dt in one go instead of dividing time into its
    // own fixed steps.
    world_->stepSimulation(static_cast<btScalar>(dt), 0);

    for (Rigidbody* rb : bodies_) {
        btRigidBody* body = rb->body_.get();
        // A sleeping body has not moved, so its object is left untouched.
        if (!body || !body->isActive()) continue;
        const btTransform& t = body->getWorldTransform();
        const glm::quat rot = toGlm(t.getRotation());
        SceneObject& o = rb->object();
        // Reverses poseOf: Bullet holds the shape's centre, the object its own origin. With a
        // centre of (0, 1, 0), scale 2 and no rotation, a body at y = 5 puts the object at y = 3.
        const glm::vec3 offset = rot * (rb->collider_->shapeCenter() * o.lossyScale());
        o.setRotation(rot);
        o.setPosition(toGlm(t.getOrigin()) - offset);
        // Read back from the object rather than computed, so that rounding in setPosition does not
        // look like an outside move next step.
        rb->lastPosition_ = o.position();
    }
    collectContacts();
    // Handlers run last, when the loops over bodies_ and movers_ are done, so they may add or
    // remove colliders.
    deliver();
}

void PhysicsWorld::collectContacts() {
    current_.clear();
    auto add = [&](const btCollisionObject* oa, const btCollisionObject* ob) {
        Collider* a = colliderOf(oa);
        Collider* b = colliderOf(ob);
        if (!a || !b) return;
        // The smaller id goes first, so a pair has the same key whichever way round Bullet reports
        // it. Ids 7 and 3 give 3 in the upper 32 bits and 7 in the lower.
        if (a->contactId_ > b->contactId_) std::swap(a, b);
        const std::uint64_t key = (std::uint64_t(a->contactId_) << 32) | b->contactId_;
        current_.push_back(Pair{key, a, b, a->contactId_, b->contactId_});
    };
    const btBroadphasePairArray& overlapping = world_->getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < overlapping.size(); ++i) {
        const btBroadphasePair& pair = overlapping[i];
        const auto* oa = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* ob = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!testedDirectly(oa, ob)) continue;
        const auto* sa = static_cast<const btConvexShape*>(oa->getCollisionShape());
        const auto* sb = static_cast<const btConvexShape*>(ob->getCollisionShape());
        if (convexShapesTouch(*sa, oa->getWorldTransform(), *sb, ob->getWorldTransform(), kTouchDistance)) add(oa, ob);
    }
    // Trigger pairs with a mesh go through contact generation.
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        const int groups = oa->getBroadphaseHandle()->m_collisionFilterGroup | ob->getBroadphaseHandle()->m_collisionFilterGroup;
        // Solid contacts have manifolds too, but only triggers report events.
        if (!(groups & kTriggerGroups)) continue;
        bool touching = false;
        // A manifold may hold points that are still apart, so its existence alone does not prove a
        // touch.
        for (int k = 0; k < m->getNumContacts() && !touching; ++k)
            touching = m->getContactPoint(k).getDistance() < kTouchDistance;
        if (touching) add(oa, ob);
    }
    // deliver walks this list beside the previous one and needs both in key order, with each pair
    // present once.
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    current_.erase(std::unique(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   current_.end());
}

// Merges two sorted lists. If the last step had keys 1, 4, 6 and this one has 4, 5, then 1 and 6
// are exits, 4 is a stay and 5 is an enter. Removing a collider erases from pairs_ without
// disturbing its order, so the merge still holds.
void PhysicsWorld::deliver() {
    exits_.clear();
    enters_.clear();
    stays_.clear();
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < current_.size()) {
        if (j == current_.size() || (i < pairs_.size() && pairs_[i].key < current_[j].key)) {
            exits_.push_back(pairs_[i++]);
        } else if (i == pairs_.size() || current_[j].key < pairs_[i].key) {
            enters_.push_back(current_[j++]);
        } else {
            stays_.push_back(current_[j++]);
            ++i;
        }
    }
    // Swapped before any handler runs, so a collider removed by a handler is erased from the list
    // the next step compares with. The loops below run over separate copies.
    pairs_.swap(current_);

    enum class Kind { Enter, Stay, Exit };
    // A handler may disable either collider; the rest of that pair's calls are dropped then.
    auto alive = [](const Pair& p) { return p.a->contactId_ == p.idA && p.b->contactId_ == p.idB; };
    auto send = [&](const Pair& p, Collider& self, Collider& other, Kind kind) {
        SceneObject& o = self.object();
        // The size is read again on each pass and components are reached by index, because a
        // handler may add or remove components of this object.
        for (std::size_t k = 0; k < o.components().size(); ++k) {
            if (!alive(p)) return;
            Component& comp = *o.components()[k];
            switch (kind) {
                case Kind::Enter: comp.onTriggerEnter(other); break;
                case Kind::Stay: comp.onTriggerStay(other); break;
                case Kind::Exit: comp.onTriggerExit(other); break;
            }
        }
    };
    auto notify = [&](const std::vector<Pair>& list, Kind kind) {
        for (const Pair& p : list) {
            if (!alive(p)) continue;
            send(p, *p.a, *p.b, kind);
            // Tested again because the first side's handlers may have ended the contact. Switching
            // a collider off and on counts too, since it then has a new id.
            if (!alive(p)) continue;
            send(p, *p.b, *p.a, kind);
        }
    };
    // Exits come before enters, so a handler sees old contacts end before new ones begin. A pair
    // that enters now gets its first stay in the next step at the earliest.
    notify(exits_, Kind::Exit);
    notify(enters_, Kind::Enter);
    notify(stays_, Kind::Stay);
}

}  // namespace engine
