#include "engine/physics/shape_overlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <cmath>

namespace engine {

namespace {

// Separating axes of two oriented boxes: three faces of each, nine edge pairs.
bool boxesTouch(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb, float tolerance) {
    const btVector3 ha = a.getHalfExtentsWithMargin(), hb = b.getHalfExtentsWithMargin();
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    // b's axes in a's frame, and the centre offset in a's frame.
    float r[3][3], ar[3][3];
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    float t[3];
    for (int i = 0; i < 3; ++i) {
        const btVector3 ai = ra.getColumn(i);
        t[i] = ai.dot(d);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = ai.dot(rb.getColumn(j));
            ar[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const float rb_ = hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2];
        if (std::abs(t[i]) > ha[i] + rb_ + tolerance) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra_ = ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra_ + hb[j] + tolerance) return false;
    }
    // Edge pairs: axis a_i x b_j. Their lengths are not 1, so the tolerance scales with them.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra_ = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j];
            const float rb_ = hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
            const float dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            const float len = std::sqrt(std::max(0.0f, 1.0f - r[i][j] * r[i][j]));
            if (dist > ra_ + rb_ + tolerance * len) return false;
        }
    }
    return true;
}

}  // namespace

bool convexShapesTouch(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
                       float tolerance) {
    if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE)
        return boxesTouch(static_cast<const btBoxShape&>(a), ta, static_cast<const btBoxShape&>(b), tb, tolerance);
    btGjkEpaSolver2::sResults r;
    const btVector3 guess = tb.getOrigin() - ta.getOrigin();
    // Distance works on the shapes without their margins and fails when those cores overlap.
    if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess.fuzzyZero() ? btVector3(1, 0, 0) : guess, r)) return true;
    return r.distance - a.getMarginNonVirtual() - b.getMarginNonVirtual() < tolerance;
}

}  // namespace engine
