#pragma once
// The result codes shared by every classification test of the math module: points against
// circles and planes, boxes against frustums, and the 2D primitives against each other.
// Scripts receive them as plain numbers, so the values are fixed; the numbering has gaps.

namespace Math {

enum Classification : int {
    Intersecting = 0,       // one meeting point; a point on a circle or plane; a box crossing a frustum
    NoIntersection = 1,     // the two shapes do not meet
    Outside = 2,            // point outside a circle; circles apart; box outside a frustum
    Inside = 3,             // point inside a circle; this circle inside the other; box inside a frustum
    InFront = 8,            // point on the normal side of a plane
    Behind = 9,             // point on the back side of a plane
    Tangent = 13,           // a segment or line touches a circle in one point
    OneIntersection = 14,   // a segment or ray crosses a circle once
    TwoIntersections = 15,  // a segment, ray or circle crosses a circle twice
    Coincident = 19,        // collinear overlap; a segment on a line; the same line; identical circles
    Parallel = 20,          // parallel and not on the same line
    CollinearDisjoint = 21, // on the same line without overlapping
    OverlapSegment = 22,    // two rays overlap in a segment
    OverlapRay = 23,        // two rays overlap in a ray
    Contains = 26,          // this circle contains the other without touching
    InternallyTangent = 27, // two circles touch from inside
    ExternallyTangent = 28, // two circles touch from outside
};

} // namespace Math
