// The graphical method's picture: a redraw with twenty constraints and the
// export of the same picture as SVG and as PNG, at 800 x 600.
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

#include "Figures.h"
#include "plane/Plane.h"
#include "ui/plane/GraphCommand.h"
#include "ui/plane/PlaneView.h"

namespace bench {

namespace {

// Twenty lines tangent to a circle about (10, 10), each cutting a corner of
// the region, with coefficients of two decimals; a path over five of its
// corners, the last the optimum.
plane::PlaneProblem twentyConstraints(std::vector<plane::Point> &path)
{
    plane::PlaneProblem p;
    p.xName = "X1";
    p.yName = "X2";
    p.cx = 1;
    p.cy = 2;
    p.direction = solver::Direction::Maximum;
    const double pi = std::acos(-1.0);
    for (int k = 0; k < 20; ++k) {
        const double angle = 2 * pi * k / 20;
        const plane::Rational a(std::round(std::cos(angle) * 100), 100), b(std::round(std::sin(angle) * 100), 100);
        p.constraints.push_back(
            {a, b, plane::Rational(10 * a + 10 * b + 8), plane::Sense::LessEqual, "X" + std::to_string(k + 3)});
    }
    const plane::Region region = plane::feasibleRegion(p);
    for (std::size_t k = 0; k < region.vertices.size() && path.size() < 5; k += 3)
        path.push_back(region.vertices[k]);
    return p;
}

void planeFigures()
{
    std::vector<plane::Point> path;
    const plane::PlaneProblem problem = twentyConstraints(path);
    ui::GraphWindow window(nullptr);
    window.resize(800, 600);
    window.view()->resize(800, 600);
    window.view()->setProblem(problem, path, true);
    report({"the region's corners (of 20 constraints and the axes)", double(window.view()->region().vertices.size()),
            "corners"});

    QImage image(800, 600, QImage::Format_RGB32);
    std::vector<double> redraw;
    for (int k = 0; k < 21; ++k) {
        const double t0 = now();
        QPainter painter(&image);
        window.view()->render(painter, image.size());
        painter.end();
        redraw.push_back((now() - t0) * 1e3);
    }
    report({"redraw of the picture, 20 constraints, 800 x 600", median(redraw), "ms", Goal::AtMost, 16});

    QTemporaryDir dir;
    std::vector<double> svg;
    bool written = true;
    for (int k = 0; k < 11; ++k) {
        const double t0 = now();
        written = window.saveTo(dir.filePath(QStringLiteral("picture.svg"))) && written;
        svg.push_back((now() - t0) * 1e3);
    }
    report({"the SVG written", written ? 1.0 : 0.0, "yes=1", Goal::AtLeast, 1});
    report({"export of the picture as SVG", median(svg), "ms", Goal::AtMost, 50});
    // The report of a problem with a picture carries both: the SVG for the
    // page, the PNG for HTML.
    std::vector<double> png;
    for (int k = 0; k < 11; ++k) {
        const double t0 = now();
        written = window.saveTo(dir.filePath(QStringLiteral("picture.png"))) && written;
        png.push_back((now() - t0) * 1e3);
    }
    report({"export of the picture as PNG (with the SVG, what a report adds)", median(png), "ms"});
    note("each redraw clips the region to the view exactly (rationals) and draws in double");
}

} // namespace

} // namespace bench

BENCH_SECTION(160, "The graphical method's picture", bench::planeFigures);
