/*
 * Collides a box with a concave mesh for Bullet and writes the contacts into one persistent
 * manifold. processCollision takes the box's bounds in mesh space, and the mesh then hands each
 * triangle it finds there to TriangleContacts. A separating-axis test runs first and may drop the
 * triangle or turn box corners into contacts; what it leaves unsettled goes to GJK with EPA. One
 * flag, fixed at creation, says which body is the box and so decides normal signs, contact points
 * and shape identifiers.
 */
#include "engine/physics/box_mesh_algorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct TriangleContacts : btTriangleCallback {
    const btCollisionObjectWrapper* boxWrap;
    const btCollisionObjectWrapper* meshWrap;
    const btBoxShape* box;
    btManifoldResult* result;
    btPersistentManifold* manifold;
    const btDispatcherInfo* info;
    bool boxSecond;
    float threshold;

    void processTriangle(btVector3* local, int partId, int index) override {
        const btTransform& tm = meshWrap->getWorldTransform();
        const btTransform& tb = boxWrap->getWorldTransform();
        const btVector3 v[3] = {tm * local[0], tm * local[1], tm * local[2]};
        // The identifiers go on the mesh's side, and before the contacts below, which carry them.
        if (boxSecond) result->setShapeIdentifiersA(partId, index);
        else result->setShapeIdentifiersB(partId, index);
        if (!faceContacts(v)) gjk(local, partId, index, tm, tb);
    }

    // True when this settles the triangle: apart along some axis, or the face separates best
    // and some corner lies under it (those are the contacts).
    bool faceContacts(const btVector3 v[3]) {
        btVector3 n = (v[1] - v[0]).cross(v[2] - v[0]);
        // A sliver has no usable normal, so it is left to GJK.
        if (n.length2() < 1e-12f) return false;
        n.normalize();
        const btTransform& tb = boxWrap->getWorldTransform();
        const btMatrix3x3& rot = tb.getBasis();
        const btVector3 c = tb.getOrigin();
        const btVector3 h = box->getHalfExtentsWithMargin();
        const btVector3 axis[3] = {rot.getColumn(0), rot.getColumn(1), rot.getColumn(2)};
        // Two-sided: the face towards the box's centre.
        float centre = n.dot(c - v[0]);
        if (centre < 0.0f) {
            n = -n;
            centre = -centre;
        }
        // Half the box's extent along l: half extents (1, 1, 1) and l = (0.6, 0.8, 0) in box axes
        // give 1.4.
        auto boxRadius = [&](const btVector3& l) {
            return h[0] * std::abs(l.dot(axis[0])) + h[1] * std::abs(l.dot(axis[1])) + h[2] * std::abs(l.dot(axis[2]));
        };
        // How far the box reaches past the plane: a radius of 0.5 with the centre 0.48 above gives
        // 0.02, and a negative value is a gap.
        const float facePen = boxRadius(n) - centre;
        if (facePen < -threshold) return true;  // apart: nothing to add
        // Any other axis that separates them, or that is not almost in the face's plane and
        // separates less than the face, leaves the pair to GJK.
        bool apart = false;
        auto otherAxis = [&](btVector3 l) {
            const float len = l.length();
            // A box axis parallel to a triangle edge gives no direction to test, so it must not
            // count against the face.
            if (len < 1e-4f) return true;
            l /= len;
            const float cl = l.dot(c), rb = boxRadius(l);
            const float d0 = l.dot(v[0]), d1 = l.dot(v[1]), d2 = l.dot(v[2]);
            const float tmin = std::min({d0, d1, d2}), tmax = std::max({d0, d1, d2});
            // The shorter way out of the overlap: box [0, 2] against triangle [1.5, 4] gives
            // min(0.5, 4) = 0.5. Below zero it is the gap.
            const float overlap = std::min(cl + rb - tmin, tmax - (cl - rb));
            if (overlap < -threshold) {
                apart = true;
                return false;
            }
            // With facePen 0.05, a slanted axis overlapping by 0.03 ends the test, while one lying
            // in the face's plane is passed over.
            return std::abs(l.dot(n)) < 0.3f || overlap >= facePen - 1e-3f;
        };
        const btVector3 e[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
        for (int i = 0; i < 3; ++i) {
            // Stopping early has two meanings: apart is true for a gap, so the triangle is done,
            // and false for a better axis, so GJK takes over.
            if (!otherAxis(axis[i])) return apart;
            for (int k = 0; k < 3; ++k)
                if (!otherAxis(axis[i].cross(e[k]))) return apart;
        }
        bool any = false;
        for (int k = 0; k < 8; ++k) {
            const btVector3 p = c + axis[0] * ((k & 1) ? h[0] : -h[0]) + axis[1] * ((k & 2) ? h[1] : -h[1]) +
                                axis[2] * ((k & 4) ? h[2] : -h[2]);
            const float d = n.dot(p - v[0]);
            if (d >= threshold) continue;
            // Bullet wants the point on the second body and a normal pointing from it to the
            // first: the corner p with -n when the box is second, its foot q with n otherwise.
            const btVector3 q = p - n * d;
            bool inside = true;
            for (int j = 0; j < 3 && inside; ++j) inside = e[j].cross(q - v[j]).dot(n) >= 0.0f;
            if (!inside) continue;
            // Face contacts need no internal-edge correction: the mesh's own wrapper is left in
            // place, so the contact callback passes them.
            if (boxSecond) result->addContactPoint(-n, p, d);
            else result->addContactPoint(n, q, d);
            any = true;
        }
        return any;
    }

    void gjk(const btVector3* local, int partId, int index, const btTransform& tm, const btTransform& tb) {
        btTriangleShape tri(local[0], local[1], local[2]);
        tri.setMargin(meshWrap->getCollisionShape()->getMargin());
        btCollisionObjectWrapper triWrap(meshWrap, &tri, meshWrap->getCollisionObject(), tm, partId, index);
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver epa;
        btGjkPairDetector::ClosestPointInput input;
        const float reach = box->getMargin() + tri.getMargin() + threshold + result->m_closestPointDistanceThreshold;
        input.m_maximumDistanceSquared = reach * reach;
        if (boxSecond) {
            result->setBody0Wrap(&triWrap);
            btGjkPairDetector detector(&tri, box, &simplex, &epa);
            input.m_transformA = tm;
            input.m_transformB = tb;
            detector.getClosestPoints(input, *result, info->m_debugDraw);
            // triWrap dies with this call, so result must not keep pointing at it; face contacts
            // of later triangles also rely on the mesh's wrapper being back.
            result->setBody0Wrap(meshWrap);
        } else {
            result->setBody1Wrap(&triWrap);
            btGjkPairDetector detector(box, &tri, &simplex, &epa);
            input.m_transformA = tb;
            input.m_transformB = tm;
            detector.getClosestPoints(input, *result, info->m_debugDraw);
            result->setBody1Wrap(meshWrap);
        }
    }
};

}  // namespace

BoxMeshAlgorithm::BoxMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                                   const btCollisionObjectWrapper* w1, bool boxSecond)
    : btActivatingCollisionAlgorithm(ci, w0, w1), boxSecond_(boxSecond) {}

BoxMeshAlgorithm::~BoxMeshAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void BoxMeshAlgorithm::processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                                        const btDispatcherInfo& info, btManifoldResult* result) {
    const btCollisionObjectWrapper* boxWrap = boxSecond_ ? w1 : w0;
    const btCollisionObjectWrapper* meshWrap = boxSecond_ ? w0 : w1;
    // Made on the first run and then kept, so contacts carry over from step to step.
    if (!manifold_) manifold_ = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
    result->setPersistentManifold(manifold_);

    TriangleContacts cb;
    cb.boxWrap = boxWrap;
    cb.meshWrap = meshWrap;
    cb.box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    cb.result = result;
    cb.manifold = manifold_;
    cb.info = &info;
    cb.boxSecond = boxSecond_;
    cb.threshold = manifold_->getContactBreakingThreshold();

    const auto* mesh = static_cast<const btConcaveShape*>(meshWrap->getCollisionShape());
    btVector3 lo, hi;
    // The mesh is searched in its own space, so the box is moved there first; the padding below
    // keeps triangles that are near but not touching.
    cb.box->getAabb(meshWrap->getWorldTransform().inverse() * boxWrap->getWorldTransform(), lo, hi);
    const btVector3 pad(cb.threshold, cb.threshold, cb.threshold);
    mesh->processAllTriangles(&cb, lo - pad, hi + pad);
    // Runs last, once new contacts are in, to update distances and drop points that have drifted
    // apart.
    result->refreshContactPoints();
}

void BoxMeshAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

btCollisionAlgorithm* BoxMeshAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                             const btCollisionObjectWrapper* w0,
                                                                             const btCollisionObjectWrapper* w1) {
    // The memory comes from the dispatcher, so the object is built in place rather than with a
    // plain new.
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxMeshAlgorithm));
    return new (mem) BoxMeshAlgorithm(ci, w0, w1, m_swapped);
}

}  // namespace engine
