/*
 * Finds when a moving capsule first touches a triangle, and where. sweepCapsuleTriangle shifts
 * everything so the capsule starts at the origin, then goes from cheap cases to costly ones: an
 * end reaching the face, contact already present at the start, then the remaining end, the edges
 * and the corners. The later candidates compete for the earliest time. The helpers give closest
 * points for the start and solve quadratics for the entry times.
 */
#include "engine/physics/capsule_triangle_sweep.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using glm::vec3;

struct Closest {
    float distSq;
    vec3 onSegment;
    vec3 onTriangle;
};

// Closest points of segments p1-q1 and p2-q2, degenerate segments included.
void closestSegmentSegment(const vec3& p1, const vec3& q1, const vec3& p2, const vec3& q2, vec3& c1, vec3& c2) {
    const vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    constexpr float kTiny = 1e-12f;
    float s = 0.0f, t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // denom is a * e times the squared sine of the angle, so the test does not depend on
            // length. Parallel segments have no single closest pair, so s starts at 0 and t
            // follows from it.
            s = denom > kTiny * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // If t leaves [0, 1], it is clamped and s is solved again for that end of the second
            // segment.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Closest point of a non-degenerate triangle to p, by Voronoi regions.
vec3 closestOnTriangle(const vec3& p, const vec3& a, const vec3& b, const vec3& c) {
    const vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    // vc, vb and va are the weights of c, b and a up to a common factor. One at or below zero,
    // together with the projection tests beside it, puts p beyond the opposite edge, where the
    // closest point is a blend of two corners.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Needs n from the same winding as t; points on an edge count as inside.
bool insideTriangle(const vec3& p, const vec3 t[3], const vec3& n) {
    for (int i = 0; i < 3; ++i) {
        const vec3& u = t[i];
        const vec3& v = t[(i + 1) % 3];
        if (glm::dot(glm::cross(v - u, p - u), n) < 0.0f) return false;
    }
    return true;
}

// n must be the unit normal when flat is set. Unless the segment pierces the face, the closest
// pair involves an end of the segment or an edge of the triangle, so two end tests and three edge
// tests cover every case.
Closest closestSegmentTriangle(const vec3& a, const vec3& b, const vec3 t[3], const vec3& n, bool flat, bool point) {
    if (flat && point) {
        const vec3 q = closestOnTriangle(a, t[0], t[1], t[2]);
        return {glm::dot(a - q, a - q), a, q};
    }
    Closest best{INFINITY, a, t[0]};
    auto consider = [&](const vec3& s, const vec3& q) {
        const vec3 d = s - q;
        const float dd = glm::dot(d, d);
        if (dd < best.distSq) best = {dd, s, q};
    };
    if (flat) {
        const float sa = glm::dot(n, a - t[0]), sb = glm::dot(n, b - t[0]);
        if ((sa <= 0.0f && sb >= 0.0f) || (sa >= 0.0f && sb <= 0.0f)) {
            // Equal distances mean the segment lies in the plane; the tests below handle that
            // without a division by zero.
            if (sa != sb) {
                const vec3 x = a + (b - a) * (sa / (sa - sb));
                if (insideTriangle(x, t, n)) return {0.0f, x, x};
            }
        }
        consider(a, closestOnTriangle(a, t[0], t[1], t[2]));
        consider(b, closestOnTriangle(b, t[0], t[1], t[2]));
    }
    for (int i = 0; i < 3; ++i) {
        vec3 cs, ct;
        closestSegmentSegment(a, b, t[i], t[(i + 1) % 3], cs, ct);
        consider(cs, ct);
    }
    return best;
}

// Earliest t in [0, 1] at which q + t m is at distance r from the line through the origin
// along unit axis u, for a point starting outside that distance; negative when none.
float enterCylinder(const vec3& q, const vec3& m, const vec3& u, float r) {
    // Dropping the parts along u turns the line into a point and leaves a circle test.
    const vec3 qp = q - u * glm::dot(q, u);
    const vec3 mp = m - u * glm::dot(m, u);
    const float a = glm::dot(mp, mp);
    const float c = glm::dot(qp, qp) - r * r;
    // A start already inside, or motion along the axis, has no entry time.
    if (c <= 0.0f || a <= 1e-14f) return -1.0f;
    const float b = 2.0f * glm::dot(qp, mp);
    const float disc = b * b - 4.0f * a * c;
    if (b >= 0.0f || disc < 0.0f) return -1.0f;
    const float t = (-b - std::sqrt(disc)) / (2.0f * a);
    return t <= 1.0f ? std::max(t, 0.0f) : -1.0f;
}

// The same against a sphere of radius r at the origin.
float enterSphere(const vec3& q, const vec3& m, float r) {
    const float a = glm::dot(m, m);
    const float c = glm::dot(q, q) - r * r;
    if (c <= 0.0f || a <= 1e-14f) return -1.0f;
    const float b = 2.0f * glm::dot(q, m);
    const float disc = b * b - 4.0f * a * c;
    if (b >= 0.0f || disc < 0.0f) return -1.0f;
    // The smaller root is the entry: q = (3, 0, 0), m = (-4, 0, 0), r = 1 give a = 16, b = -24, c
    // = 8 and t = (24 - 8) / 32 = 0.5.
    const float t = (-b - std::sqrt(disc)) / (2.0f * a);
    return t <= 1.0f ? std::max(t, 0.0f) : -1.0f;
}

}  // namespace

std::optional<SweepContact> sweepCapsuleTriangle(const vec3& a, const vec3& b, float r, const vec3& motion, const vec3& t0,
                                                 const vec3& t1, const vec3& t2, float limit, bool facesOnly) {
    // Relative to the capsule's start, so large world coordinates keep their precision.
    const vec3 t[3] = {t0 - a, t1 - a, t2 - a};
    const vec3 A(0.0f), B = b - a;
    const vec3& m = motion;
    const vec3 cross = glm::cross(t[1] - t[0], t[2] - t[0]);
    const float area2 = glm::length(cross);
    // A sliver has no face: n stays zero and only its edges and corners are tested.
    const bool flat = area2 > 1e-12f;
    const vec3 n = flat ? cross / area2 : vec3(0.0f);
    const bool sphere = glm::dot(B, B) <= 1e-14f;
    const int ends = sphere ? 1 : 2;
    const vec3 endPoint[2] = {A, B};

    // Nothing touches the triangle before the capsule comes within r of its plane; reaching the
    // plane inside the triangle is the first contact.
    float facePlane = INFINITY;
    bool faceInside = false;
    vec3 faceNormal(0.0f), facePoint(0.0f);
    bool apart = true;
    float s0[2] = {0.0f, 0.0f};
    if (flat) {
        const float ds = glm::dot(n, m);
        for (int i = 0; i < ends; ++i) {
            s0[i] = glm::dot(n, endPoint[i] - t[0]);
            float side = 0.0f, time = INFINITY;
            if (s0[i] > r) {
                // With r = 0.5, s0 = 2 and ds = -3 the end's surface meets the plane at (2 - 0.5)
                // / 3 = 0.5.
                if (ds < 0.0f) side = 1.0f, time = (s0[i] - r) / -ds;
            } else if (s0[i] < -r) {
                if (ds > 0.0f) side = -1.0f, time = (-r - s0[i]) / ds;
            } else {
                apart = false;
                time = 0.0f;
            }
            // Only the earliest end decides here. If it lands outside the triangle, an edge or
            // corner may still be hit before the other end arrives, so that case waits for the
            // full search.
            if (time < facePlane) {
                facePlane = time;
                faceInside = false;
                if (side != 0.0f && time <= 1.0f) {
                    const vec3 p = endPoint[i] + m * time - n * (side * r);
                    faceInside = insideTriangle(p, t, n);
                    faceNormal = n * side;
                    facePoint = p;
                }
            }
        }
        if (ends == 2 && (s0[0] > 0.0f) != (s0[1] > 0.0f)) {
            // The axis already crosses the plane.
            apart = false;
            facePlane = 0.0f;
            faceInside = false;
        }
        // Also catches motion away from the plane, where facePlane stays infinite.
        if (facePlane >= limit) return std::nullopt;
        if (faceInside) return SweepContact{facePlane, faceNormal, facePoint + a};
    }

    auto startContact = [&](float d, const vec3& onSegment, const vec3& onTriangle) {
        SweepContact c;
        c.fraction = 0.0f;
        // With almost no gap the direction between the points is useless, so the face normal is
        // used, turned against the motion.
        c.normal = d > 1e-6f ? (onSegment - onTriangle) / d : (glm::dot(n, m) > 0.0f ? -n : n);
        c.point = onTriangle + a;
        return c;
    };
    if (!apart && flat && (ends == 1 || (s0[0] > 0.0f) == (s0[1] > 0.0f))) {
        // Resting on the face: the end nearest the plane over the inside is the closest point.
        const int i = (ends == 2 && std::abs(s0[1]) < std::abs(s0[0])) ? 1 : 0;
        if (std::abs(s0[i]) <= r) {
            const vec3 foot = endPoint[i] - n * s0[i];
            if (insideTriangle(foot, t, n)) return startContact(std::abs(s0[i]), endPoint[i], foot);
        }
    }
    if (facesOnly) return std::nullopt;

    // When apart holds, the whole axis is more than r from the plane, so contact at the start is
    // impossible and the closest-point query is skipped.
    if (!apart || !flat) {
        const Closest start = closestSegmentTriangle(A, B, t, n, flat, sphere);
        if (start.distSq <= r * r) return startContact(std::sqrt(start.distSq), start.onSegment, start.onTriangle);
        // Too far to be reached within this motion.
        const float reach = r + glm::length(m);
        if (start.distSq > reach * reach) return std::nullopt;
    }

    // Starting at limit makes take ignore anything not earlier than a hit found elsewhere.
    float best = limit;
    bool any = false;
    vec3 bestNormal(0.0f), bestPoint(0.0f);
    auto take = [&](float time, const vec3& normal, const vec3& point) {
        if (time >= 0.0f && time < best) {
            any = true;
            best = time;
            bestNormal = normal;
            bestPoint = point;
        }
    };

    // The other end may still meet the face inside; the edges and corners may come first.
    if (flat && ends == 2) {
        const float ds = glm::dot(n, m);
        for (int i = 0; i < ends; ++i) {
            const float s0 = glm::dot(n, endPoint[i] - t[0]);
            float side = 0.0f, time = -1.0f;
            if (s0 > r && ds < 0.0f) side = 1.0f, time = (s0 - r) / -ds;
            else if (s0 < -r && ds > 0.0f) side = -1.0f, time = (-r - s0) / ds;
            if (time < 0.0f || time > 1.0f) continue;
            const vec3 p = endPoint[i] + m * time - n * (side * r);
            if (insideTriangle(p, t, n)) take(time, n * side, p);
        }
    }

    for (int e = 0; e < 3; ++e) {
        const vec3& p0 = t[e];
        const vec3 edge = t[(e + 1) % 3] - p0;
        const float len = glm::length(edge);
        // A zero-length edge has no direction; its corners are still tested below.
        if (len <= 1e-7f) continue;
        const vec3 dir = edge / len;
        // End spheres against the edge's cylinder.
        for (int i = 0; i < ends; ++i) {
            const vec3 q = endPoint[i] - p0;
            const float time = enterCylinder(q, m, dir, r);
            if (time < 0.0f) continue;
            const float w = glm::dot(q + m * time, dir);
            // Past the edge's ends the cylinder does not exist; the corner spheres cover that
            // part.
            if (w < 0.0f || w > len) continue;
            const vec3 onEdge = p0 + dir * w;
            // Centre and edge are r apart at this moment, so dividing by r gives a unit normal.
            take(time, (endPoint[i] + m * time - onEdge) / r, onEdge);
        }
        // The capsule's side against the edge, both lines crossing.
        if (!sphere) {
            // Two lines are closest along the perpendicular to both, so their distance on cn
            // changes evenly with the motion and reaching r is a linear equation.
            const vec3 c = glm::cross(B, edge);
            const float cl = glm::length(c);
            if (cl <= 1e-6f * glm::length(B) * len) continue;
            const vec3 cn = c / cl;
            const float f0 = glm::dot(A - p0, cn), df = glm::dot(m, cn);
            float side = 0.0f, time = -1.0f;
            if (f0 > r && df < 0.0f) side = 1.0f, time = (f0 - r) / -df;
            else if (f0 < -r && df > 0.0f) side = -1.0f, time = (-r - f0) / df;
            if (time < 0.0f || time > 1.0f) continue;
            vec3 onAxis, onEdge;
            closestSegmentSegment(A + m * time, B + m * time, p0, p0 + edge, onAxis, onEdge);
            // Only a crossing inside both segments is this feature's; the ends are handled above.
            const vec3 gap = onAxis - onEdge;
            // Clamping to the segments' ends makes the gap longer than r, which shows the lines
            // cross outside one of them. The slack is 0.1 percent of r * r, 0.00025 for r = 0.5.
            if (std::abs(glm::dot(gap, gap) - r * r) > 1e-3f * r * r) continue;
            take(time, cn * side, onEdge);
        }
    }

    for (int v = 0; v < 3; ++v) {
        // Corners against the end spheres.
        for (int i = 0; i < ends; ++i) {
            const vec3 q = endPoint[i] - t[v];
            const float time = enterSphere(q, m, r);
            if (time >= 0.0f) take(time, (q + m * time) / r, t[v]);
        }
        // Corners against the capsule's side.
        if (!sphere) {
            const float axisLen = glm::length(B);
            const vec3 u = B / axisLen;
            const vec3 q = t[v] - A;
            // Seen from the capsule the corner moves by -m, so the axis stays fixed and the
            // cylinder test can be reused.
            const float time = enterCylinder(q, -m, u, r);
            if (time < 0.0f) continue;
            const vec3 rel = q - m * time;
            const float s = glm::dot(rel, u);
            // Beyond the axis ends the end spheres decide.
            if (s < 0.0f || s > axisLen) continue;
            // rel runs from the axis start to the corner, so u * s - rel points from the corner to
            // the axis.
            take(time, (u * s - rel) / r, t[v]);
        }
    }

    if (!any) return std::nullopt;
    SweepContact c;
    c.fraction = best;
    c.normal = glm::normalize(bestNormal);
    // Back from capsule-relative to world coordinates.
    c.point = bestPoint + a;
    return c;
}

}  // namespace engine
