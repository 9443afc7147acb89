#include "plane/Region.h"

#include <algorithm>

namespace plane {

namespace {

// a x + b y <= c.
struct HalfPlane {
    Rational a, b, c;
};

std::vector<HalfPlane> halfPlanes(const PlaneProblem &p)
{
    std::vector<HalfPlane> out;
    if (p.xNonNegative) out.push_back({-1, 0, 0});
    if (p.yNonNegative) out.push_back({0, -1, 0});
    for (const Constraint &k : p.constraints) {
        if (k.sense != Sense::GreaterEqual) out.push_back({k.a, k.b, k.c});
        if (k.sense != Sense::LessEqual) out.push_back({Rational(-k.a), Rational(-k.b), Rational(-k.c)});
    }
    return out;
}

Rational cross(const Point &o, const Point &p, const Point &q)
{
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
}

// Sutherland and Hodgman's step: the part of a convex polygon (or a
// degenerate one: a segment, a point) inside one half-plane.
std::vector<Point> clip(const std::vector<Point> &polygon, const HalfPlane &h)
{
    std::vector<Point> out;
    const std::size_t k = polygon.size();
    for (std::size_t i = 0; i < k; ++i) {
        const Point &p = polygon[i], &q = polygon[(i + 1) % k];
        const Rational fp = h.a * p.x + h.b * p.y - h.c, fq = h.a * q.x + h.b * q.y - h.c;
        if (fp <= 0) out.push_back(p);
        if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) {
            const Rational t = fp / (fp - fq);
            out.push_back({Rational(p.x + t * (q.x - p.x)), Rational(p.y + t * (q.y - p.y))});
        }
    }
    // Each point once, in order.
    std::vector<Point> distinct;
    for (const Point &p : out)
        if (distinct.empty() || !(distinct.back() == p)) distinct.push_back(p);
    while (distinct.size() > 1 && distinct.front() == distinct.back())
        distinct.pop_back();
    return distinct;
}

// Corners only: a point between two others on one line goes; when all lie
// on one line, its two ends stay.
std::vector<Point> corners(std::vector<Point> polygon)
{
    if (polygon.size() < 3) return polygon;
    bool flat = true;
    for (std::size_t i = 2; i < polygon.size() && flat; ++i)
        flat = sgn(cross(polygon[0], polygon[1], polygon[i])) == 0;
    if (flat) {
        auto less = [](const Point &p, const Point &q) { return p.x < q.x || (p.x == q.x && p.y < q.y); };
        const auto [low, high] = std::minmax_element(polygon.begin(), polygon.end(), less);
        return {*low, *high};
    }
    for (std::size_t i = 0; i < polygon.size() && polygon.size() > 2;) {
        const std::size_t k = polygon.size();
        if (sgn(cross(polygon[(i + k - 1) % k], polygon[i], polygon[(i + 1) % k])) == 0)
            polygon.erase(polygon.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    return polygon;
}

std::vector<Point> clipAll(const PlaneProblem &problem, std::vector<Point> polygon)
{
    for (const HalfPlane &h : halfPlanes(problem)) {
        polygon = clip(polygon, h);
        if (polygon.empty()) break;
    }
    return polygon;
}

std::vector<Point> rectangle(const Rational &x0, const Rational &x1, const Rational &y0, const Rational &y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

} // namespace

Region feasibleRegion(const PlaneProblem &problem)
{
    // A square beyond every point where two boundary lines meet: then every
    // corner of the region lies inside it, and a corner on its sides is
    // where the square cut an open region.
    std::vector<Constraint> lines{{1, 0, 0, Sense::Equal, {}}, {0, 1, 0, Sense::Equal, {}}};
    lines.insert(lines.end(), problem.constraints.begin(), problem.constraints.end());
    Rational reach = 1;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            if (const auto p = meet(lines[i], lines[j]))
                reach = std::max({reach, Rational(abs(p->x)), Rational(abs(p->y))});
    const Rational edge = 2 * reach + 1;
    std::vector<Point> polygon = corners(clipAll(problem, rectangle(-edge, edge, -edge, edge)));

    Region region;
    region.empty = polygon.empty();
    auto onEdge = [&](const Point &p) { return p.x == edge || p.y == edge; };
    // Start at the lowest corner (the leftmost of the lowest), or, for an
    // open region, just after the square's sides, so that the corners run
    // as a chain from one open end to the other.
    const std::size_t count = polygon.size();
    std::size_t start = count; // the first true corner after the square's points
    for (std::size_t i = 0; i < count && start == count; ++i)
        if (onEdge(polygon[i]) && !onEdge(polygon[(i + 1) % count])) start = (i + 1) % count;
    if (start != count) {
        std::rotate(polygon.begin(), polygon.begin() + std::ptrdiff_t(start), polygon.end());
    } else if (!polygon.empty()) {
        const auto lowest = std::min_element(polygon.begin(), polygon.end(), [](const Point &p, const Point &q) {
            return p.y < q.y || (p.y == q.y && p.x < q.x);
        });
        std::rotate(polygon.begin(), lowest, polygon.end());
    }
    const std::size_t k = polygon.size();
    for (std::size_t i = 0; i < k; ++i) {
        const Point &p = polygon[i];
        if (!onEdge(p)) {
            region.vertices.push_back(p);
            continue;
        }
        region.bounded = false;
        // The square's corner, or a cut: the ray runs from the true vertex
        // beside it towards it.
        for (const std::size_t j : {(i + k - 1) % k, (i + 1) % k}) {
            const Point &q = polygon[j];
            if (k > 1 && !onEdge(q)) region.rays.push_back({Rational(p.x - q.x), Rational(p.y - q.y)});
        }
    }
    return region;
}

std::vector<Point> visiblePart(const PlaneProblem &problem, const Rational &x0, const Rational &x1, const Rational &y0,
                               const Rational &y1)
{
    return corners(clipAll(problem, rectangle(x0, x1, y0, y1)));
}

} // namespace plane
