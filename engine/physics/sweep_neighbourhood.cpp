/*
 * Collects what lies in a box once, then answers capsule sweeps from that list. gather runs one
 * broadphase query and splits the result: mesh triangles are copied out in world space, while
 * other shapes stay Bullet objects with their boxes. sweep tries the triangles first and then the
 * objects, each time looking only for something nearer than the best so far. Transforms and boxes
 * of the gathered things are those of the gather, so sweeps should stay inside its box and run
 * before anything in it moves or is destroyed.
 */
#include "engine/physics/sweep_neighbourhood.h"

#include "engine/physics/bullet_glue.h"
#include "engine/physics/capsule_triangle_sweep.h"
#include "engine/physics/character_controller.h"

#include <LinearMath/btAabbUtil2.h>
#include <btBulletCollisionCommon.h>

namespace engine {

using namespace physics;

namespace {

// A hit counts only when the motion runs into the surface.
bool against(const glm::vec3& normal, const glm::vec3& motion) { return glm::dot(normal, motion) < -1e-4f; }

struct Gatherer : btBroadphaseAabbCallback {
    const CharacterController* self = nullptr;
    std::vector<btCollisionObject*>* found = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        // Trigger groups 16 and 64 share no bit with the sweep mask (1 + 2 + 32 + 128), so trigger
        // volumes never stop a sweep.
        if (!(proxy->m_collisionFilterGroup & kMaskCharacterSweep)) return true;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const Collider* c = colliderOf(o);
        if (!c || sameFamily(*c, *self)) return true;
        // Only controllers are in the character group.
        if ((proxy->m_collisionFilterGroup & kCharacter) &&
            !(self->meetsCharacters && static_cast<const CharacterController*>(c)->meetsCharacters))
            return true;
        found->push_back(o);
        return true;
    }
};

struct TriangleGatherer : btTriangleCallback {
    btTransform toWorld;
    std::vector<glm::vec3>* out = nullptr;
    void processTriangle(btVector3* t, int, int) override {
        for (int i = 0; i < 3; ++i) out->push_back(toGlm(toWorld * t[i]));
    }
};

struct ObjectSweep : btCollisionWorld::ConvexResultCallback {
    glm::vec3 motion{0.0f};
    SweepNeighbourhood::Hit hit;
    bool found = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Returning the old fraction leaves the search as wide as before. A capsule already
        // touching a wall can so move away or along it and still hit what lies further on.
        if (!against(toGlm(n), motion)) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            found = true;
            hit.fraction = r.m_hitFraction;
            hit.normal = toGlm(n.normalized());
            // Despite its name, Bullet fills this field in world space for convex sweeps, so it
            // needs no transform.
            hit.point = toGlm(r.m_hitPointLocal);
            hit.collider = colliderOf(r.m_hitCollisionObject);
        }
        return r.m_hitFraction;
    }
};

bool overlaps(const glm::vec3& lo0, const glm::vec3& hi0, const glm::vec3& lo1, const glm::vec3& hi1) {
    // Touching counts as overlapping, which also keeps flat ground triangles, whose boxes have no
    // thickness.
    return lo0.x <= hi1.x && lo1.x <= hi0.x && lo0.y <= hi1.y && lo1.y <= hi0.y && lo0.z <= hi1.z && lo1.z <= hi0.z;
}

}  // namespace

SweepNeighbourhood::SweepNeighbourhood() {
    // Clearing a vector keeps its room, so gathers within these sizes allocate nothing here.
    objects_.reserve(64);
    found_.reserve(64);
    triangles_.reserve(512);
    corners_.reserve(3 * 512);
}

void SweepNeighbourhood::gather(btCollisionWorld& world, const glm::vec3& lo, const glm::vec3& hi,
                                const CharacterController& self) {
    objects_.clear();
    triangles_.clear();
    found_.clear();
    Gatherer g;
    g.self = &self;
    g.found = &found_;
    const btVector3 blo = toBt(lo), bhi = toBt(hi);
    world.getBroadphase()->aabbTest(blo, bhi, g);
    for (btCollisionObject* o : found_) {
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            const auto* mesh = static_cast<const btBvhTriangleMeshShape*>(shape);
            TriangleGatherer tg;
            tg.toWorld = o->getWorldTransform();
            corners_.clear();
            tg.out = &corners_;
            btVector3 llo, lhi;
            const btVector3 centre = (blo + bhi) * 0.5f, half = (bhi - blo) * 0.5f;
            // The mesh is searched in its own frame, so the query box is moved there and boxed
            // again. For a turned mesh that box is larger and brings extra triangles, which the
            // box test in sweep skips.
            btTransformAabb(half, 0.0f, tg.toWorld.inverse() * btTransform(btQuaternion::getIdentity(), centre), llo, lhi);
            mesh->processAllTriangles(&tg, llo, lhi);
            Collider* c = colliderOf(o);
            // Three corners in a row make one triangle: six corners give k = 0 and k = 3.
            for (std::size_t k = 0; k + 2 < corners_.size(); k += 3) {
                Triangle t{{corners_[k], corners_[k + 1], corners_[k + 2]}, {}, {}, c};
                t.lo = glm::min(glm::min(t.v[0], t.v[1]), t.v[2]);
                t.hi = glm::max(glm::max(t.v[0], t.v[1]), t.v[2]);
                triangles_.push_back(t);
            }
        } else {
            const btBroadphaseProxy* p = o->getBroadphaseHandle();
            objects_.push_back(Object{o, toGlm(p->m_aabbMin), toGlm(p->m_aabbMax)});
        }
    }
}

std::optional<SweepNeighbourhood::Hit> SweepNeighbourhood::sweep(const btConvexShape& shape, float radius, float halfAxis,
                                                                 const glm::vec3& from, const glm::vec3& to) const {
    const glm::vec3 motion = to - from;
    // Too short a motion has no usable direction and counts as free.
    if (glm::length(motion) < 1e-7f) return std::nullopt;
    const glm::vec3 reach(radius, halfAxis + radius, radius);
    // Bounds of the whole path, slightly padded: radius 0.5 and halfAxis 0.5 reach 1 up and down
    // but 0.5 sideways.
    const glm::vec3 lo = glm::min(from, to) - reach - glm::vec3(1e-3f);
    const glm::vec3 hi = glm::max(from, to) + reach + glm::vec3(1e-3f);

    Hit best;
    bool found = false;
    // Straight down only the lower cap can meet anything first.
    const bool down = motion.x == 0.0f && motion.z == 0.0f && motion.y < 0.0f;
    const glm::vec3 axis(0.0f, halfAxis, 0.0f);
    // With a equal to b the triangle test sweeps just a sphere at the lower cap's centre.
    const glm::vec3 a = from - axis, b = down ? a : from + axis;
    // Ground is many triangles in one plane: the one reached inside first lets the others go.
    for (bool facesOnly : {true, false}) {
        for (const Triangle& t : triangles_) {
            if (!overlaps(lo, hi, t.lo, t.hi)) continue;
            // The best fraction is passed as the limit, so a contact that comes back is nearer and
            // may replace best without a comparison. After a face hit at 0.4, the full pass looks
            // only for edges, corners and faces reached before 0.4.
            const auto c = sweepCapsuleTriangle(a, b, radius, motion, t.v[0], t.v[1], t.v[2],
                                                found ? best.fraction : 1.0f, facesOnly);
            if (!c || !against(c->normal, motion)) continue;
            best = Hit{c->fraction, c->normal, c->point, t.collider};
            found = true;
        }
    }

    if (!objects_.empty()) {
        ObjectSweep cb;
        cb.motion = motion;
        // Starting from the triangles' result means cb.found is set only by a strictly nearer
        // object, which is why cb.hit can overwrite best below unchecked.
        if (found) cb.m_closestHitFraction = best.fraction;
        const btTransform ta(btQuaternion::getIdentity(), toBt(from));
        const btTransform tb(btQuaternion::getIdentity(), toBt(to));
        for (const Object& o : objects_) {
            if (!overlaps(lo, hi, o.lo, o.hi)) continue;
            btCollisionWorld::objectQuerySingle(&shape, ta, tb, o.object, o.object->getCollisionShape(),
                                                o.object->getWorldTransform(), cb, 0.0f);
        }
        if (cb.found) {
            best = cb.hit;
            found = true;
        }
    }
    if (!found) return std::nullopt;
    return best;
}

}  // namespace engine
