#pragma once
// The feasible region of a problem in two variables: a convex polygon, a
// segment, a point, an unbounded region, or nothing. Found by clipping a
// square that holds every point where two of the problem's lines meet by
// each half-plane in turn (x >= 0, y >= 0, then the constraints), exactly;
// what of the square's own sides survives shows where the region is open.
#include <vector>

#include "plane/Plane.h"

namespace plane {

struct Region {
    bool empty = true;
    bool bounded = true;
    // The corners, counter-clockwise, each once, no three in a line (a
    // segment: its two ends; a point: itself); from the lowest (the leftmost
    // of the lowest), or for an open region as a chain from one open end to
    // the other.
    std::vector<Point> vertices;
    // The directions in which an unbounded region goes on without end, from
    // the last vertex before the open side and from the first after it
    // (none when bounded).
    std::vector<Point> rays;
};

Region feasibleRegion(const PlaneProblem &problem);

// The region within the rectangle [x0, x1] x [y0, y1] (the visible part of
// the view): its polygon, counter-clockwise, empty when none of it is seen.
std::vector<Point> visiblePart(const PlaneProblem &problem, const Rational &x0, const Rational &x1, const Rational &y0,
                               const Rational &y1);

} // namespace plane
