#pragma once

class btConvexShape;
class btTransform;

namespace engine {

// Whether two convex shapes are closer than `tolerance` (or overlap), without building contacts:
// boxes by separating axes, anything else by GJK distance.
bool convexShapesTouch(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
                       float tolerance);

}  // namespace engine
