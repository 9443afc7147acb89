/*
 * Draws a linear problem in two variables as a zoomable picture: the feasible region, the
 * constraint lines, the objective and the path of a run. setProblem() stores the problem, has
 * plane:: work out the region in exact rationals and calls fit(), which chooses world_, the
 * rectangle of the problem's plane on view. render() and the mouse handlers go through world_ by
 * toWidget() and toWorld(), so zooming and panning change that rectangle and never the problem.
 * fitted_ records whether the view is still the one fit() chose, which decides what a resize does.
 */
#include "ui/plane/PlaneView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "exact/Rational.h"

namespace ui {

namespace {

// render() takes its colours from these constants, besides black and white; Region and Optimum are
// also handed out by regionColour() and optimumColour(), so a caller can match the picture.
const QColor Region{0xcf, 0xe3, 0xff};
const QColor RegionEdge{0x40, 0x70, 0xc0};
const QColor Line{0x60, 0x60, 0x60};
const QColor Vertex{0x20, 0x40, 0x90};
const QColor Path{0xe0, 0x80, 0x00};
const QColor Level{0x00, 0x80, 0x00};
const QColor Optimum{0xd0, 0x00, 0x00};

// Geometry stays exact until here; doubles serve only for placing things on the screen.
QPointF point(const plane::Point &p) { return {p.x.get_d(), p.y.get_d()}; }

// 1, 2 or 5 times a power of ten, near `span` / 8.
double tickStep(double span)
{
    // A span of 30 gives raw 3.75 and power 1, so the step is 5; a span of 56 gives raw 7, which
    // even 5 does not reach, and the step falls through to 10.
    const double raw = span / 8;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double k : {1.0, 2.0, 5.0})
        if (k * power >= raw) return k * power;
    return 10 * power;
}

QString number(double v)
{
    // Ticks are reached by repeated addition, so the one at zero may come out as a tiny remainder;
    // it is snapped to 0 before printing.
    if (std::fabs(v) < 1e-12) v = 0;
    return QString::number(v, 'g', 6).replace('.', ',');
}

QString coordinates(const plane::PlaneProblem &p, const plane::Point &v)
{
    return QString::fromStdString(p.xName + " = " + exact::fractionText(v.x) + ", " + p.yName + " = "
                                  + exact::fractionText(v.y));
}

// The part of the line a x + b y = c inside the rectangle, if any.
std::optional<std::pair<QPointF, QPointF>> segmentIn(const plane::Constraint &k, const QRectF &r)
{
    // Each side of the rectangle is crossed with the line and the hits inside it are kept. In the
    // square 0..10, x + y = 4 hits the left side at (0, 4) and the side y = 0 at (4, 0); the other
    // two hits lie at -6 and are dropped. The 1e-9 margin keeps hits that rounding pushes just
    // past a corner.
    const double a = k.a.get_d(), b = k.b.get_d(), c = k.c.get_d();
    std::vector<QPointF> hits;
    auto add = [&](QPointF p) {
        if (p.x() >= r.left() - 1e-9 && p.x() <= r.right() + 1e-9 && p.y() >= r.top() - 1e-9
            && p.y() <= r.bottom() + 1e-9)
            hits.push_back(p);
    };
    // Zero coefficients are skipped to avoid dividing by them: a vertical line is found only
    // through the top and bottom sides, a horizontal one only through the left and right. With
    // both zero there are no hits and no segment.
    if (b != 0)
        for (double x : {r.left(), r.right()})
            add({x, (c - a * x) / b});
    if (a != 0)
        for (double y : {r.top(), r.bottom()})
            add({(c - b * y) / a, y});
    if (hits.size() < 2) return std::nullopt;
    // A line through a corner hits two sides at the same point, so the second hit may equal the
    // first. Taking the hit farthest from the first gives the real other end.
    auto far = std::max_element(hits.begin(), hits.end(), [&](QPointF p, QPointF q) {
        return QLineF(hits.front(), p).length() < QLineF(hits.front(), q).length();
    });
    return std::make_pair(hits.front(), *far);
}

const char *senseText(plane::Sense s)
{
    return s == plane::Sense::LessEqual ? " \u2264 " : s == plane::Sense::GreaterEqual ? " \u2265 " : " = ";
}

// a x + b y as a textbook writes it: "x1 + x2", "2x1 − 1/2·x2", "−x2"; a
// fraction's coefficient set off by a dot, so that 1/2·x1 never reads 1/2x1.
std::string sideText(const plane::Rational &a, const std::string &x, const plane::Rational &b, const std::string &y)
{
    std::string out;
    for (const auto &[k, name] : {std::pair(a, x), std::pair(b, y)}) {
        // Zero terms vanish, and a coefficient of 1 or -1 leaves only its sign and the name; if
        // both terms vanish the side reads "0". The sign is written apart from the size, so -3
        // after a first term gives " − 3x2" and not "+ −3x2".
        if (k == 0) continue;
        const plane::Rational size = abs(k);
        if (!out.empty())
            out += k < 0 ? " \u2212 " : " + ";
        else if (k < 0)
            out += "\u2212";
        if (size != 1) out += exact::fractionText(size) + (size.get_den() == 1 ? "" : "\u00b7");
        out += name;
    }
    return out.empty() ? std::string("0") : out;
}

void arrow(QPainter &painter, QPointF from, QPointF to)
{
    painter.drawLine(from, to);
    // The line is taken from the tip back to the start because setLength() and setAngle() keep a
    // line's first point, so both strokes of the head begin at the tip.
    const QLineF back(to, from);
    for (double turn : {25.0, -25.0}) {
        QLineF head = back;
        head.setLength(9);
        head.setAngle(back.angle() + turn);
        painter.drawLine(head);
    }
}

} // namespace

QString PlaneView::lineLabel(const plane::PlaneProblem &problem, const plane::Constraint &k)
{
    // A constraint labelled "A" with 2, 1, ≤ and 6 reads "A: 2x1 + x2 ≤ 6".
    return QString::fromStdString(k.label + ": " + sideText(k.a, problem.xName, k.b, problem.yName) + senseText(k.sense)
                                  + exact::fractionText(k.c));
}

PlaneView::PlaneView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaneView"));
    // Without tracking, Qt sends moves only while a button is down, and the vertex tooltips would
    // not show on hover. The strong focus lets the Home key reach keyPressEvent().
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 240);
}

QColor PlaneView::optimumColour() { return Optimum; }

QColor PlaneView::regionColour() { return Region; }

void PlaneView::setProblem(const plane::PlaneProblem &problem, std::vector<plane::Point> path, bool optimal,
                           std::vector<std::int32_t> steps)
{
    problem_ = problem;
    region_ = plane::feasibleRegion(problem_);
    path_ = std::move(path);
    // Steps must pair one to one with the path's points, since render() indexes both alike. If the
    // sizes differ, the points are numbered 0, 1, 2 and so on.
    if (steps.size() != path_.size()) {
        steps.resize(path_.size());
        for (std::size_t i = 0; i < steps.size(); ++i)
            steps[i] = std::int32_t(i);
    }
    steps_ = std::move(steps);
    // optimal_ implies a path with at least one point, and render() relies on this when it takes
    // path_.back() as the optimum.
    optimal_ = optimal && !path_.empty();
    fit();
}

void PlaneView::fit()
{
    // The origin is always among the points, so the axes are in the fitted view and bounds() has a
    // first point to start from even for a problem with no vertices or lines.
    std::vector<QPointF> points{{0, 0}};
    for (const plane::Point &v : region_.vertices)
        points.push_back(point(v));
    for (const plane::Point &v : path_)
        points.push_back(point(v));
    if (region_.empty) // the lines alone: where they meet
        for (std::size_t i = 0; i < problem_.constraints.size(); ++i)
            for (std::size_t j = i + 1; j < problem_.constraints.size(); ++j)
                if (const auto p = plane::meet(problem_.constraints[i], problem_.constraints[j]))
                    points.push_back(point(*p));
    // Where each line crosses the axes, as a textbook draws it: parallel
    // lines meet nowhere, and a line that makes no corner is still one of
    // the problem's.
    for (const plane::Constraint &k : problem_.constraints) {
        // 2x + 4y = 8 adds (4, 0) and (0, 2); a line parallel to an axis has no crossing with it,
        // and the test also avoids an exact division by zero.
        if (k.a != 0) points.push_back(point({k.c / k.a, 0}));
        if (k.b != 0) points.push_back(point({0, k.c / k.b}));
    }
    auto bounds = [&] {
        double x0 = points[0].x(), x1 = x0, y0 = points[0].y(), y1 = y0;
        for (QPointF p : points) {
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
        return QRectF(QPointF(x0, y0), QPointF(x1, y1));
    };
    // Bounds are taken twice: this first box sets how long the rays are drawn, and the second
    // takes in their ends. With a box 4 by 6 the span is 6, so each ray adds points 6 units away
    // from the first and the last vertex.
    QRectF box = bounds();
    // An open region: a stretch of each of its rays as long as the box.
    const double span = std::max({box.width(), box.height(), 1.0});
    if (!region_.vertices.empty())
        for (const plane::Point &ray : region_.rays) {
            const QPointF d = point(ray);
            const double length = std::hypot(d.x(), d.y());
            if (length == 0) continue;
            for (QPointF from : {point(region_.vertices.front()), point(region_.vertices.back())})
                points.push_back(from + d * (span / length));
        }
    box = bounds();
    // The floor of 1 gives the rectangle a size even when all the points coincide; toWidget() and
    // keepAspect() divide by its width and height.
    const double pad = std::max({box.width(), box.height(), 1.0}) * 0.15;
    world_ = box.adjusted(-pad, -pad, pad, pad);
    fitted_ = true;
    keepAspect();
    update();
}

void PlaneView::keepAspect()
{
    if (width() <= 0 || height() <= 0) return;
    const double wanted = double(width()) / double(height());
    const QPointF centre = world_.center();
    double w = world_.width(), h = world_.height();
    // Only the shorter side grows, about the same centre, so nothing on view is lost: a 10 by 10
    // world in an 800 by 600 widget becomes 13.33 by 10.
    if (w / h < wanted)
        w = h * wanted;
    else
        h = w / wanted;
    world_ = QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h);
}

QPointF PlaneView::toWidget(QPointF p, QSize size) const
{
    // The problem's y grows upwards and the widget's downwards, so y is flipped. In world_,
    // therefore, top() is the smallest y and bottom() the largest: with y from 0 to 10 and a
    // height of 600, 0 lands at 600 and 10 at 0.
    return {(p.x() - world_.left()) / world_.width() * size.width(),
            size.height() - (p.y() - world_.top()) / world_.height() * size.height()};
}

QPointF PlaneView::toWidget(QPointF world) const { return toWidget(world, size()); }

QPointF PlaneView::toWidget(const plane::Point &p) const { return toWidget(point(p)); }

QPointF PlaneView::toWorld(QPointF w, QSize size) const
{
    // The inverse of toWidget() for the same size; the two must change together, or zooming and
    // dragging would slip from under the cursor.
    return {world_.left() + w.x() / size.width() * world_.width(),
            world_.top() + (size.height() - w.y()) / size.height() * world_.height()};
}

void PlaneView::render(QPainter &painter, QSize size) const
{
    // Later steps paint over earlier ones, so the order matters: the region's fill first, then
    // axes, lines and objective, and the vertices and path on top. The size need not be the
    // widget's, but x and y are scaled separately, so another aspect ratio stretches the picture.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    auto at = [&](QPointF p) { return toWidget(p, size); };

    // The region within the view.
    const std::vector<plane::Point> visible =
        plane::visiblePart(problem_, plane::Rational(world_.left()), plane::Rational(world_.right()),
                           plane::Rational(world_.top()), plane::Rational(world_.bottom()));
    if (!visible.empty()) {
        QPolygonF polygon;
        for (const plane::Point &p : visible)
            polygon << at(point(p));
        painter.setPen(QPen(RegionEdge, 1.5));
        painter.setBrush(Region);
        painter.drawPolygon(polygon);
    }

    // Ticks and the axes.
    painter.setBrush(Qt::NoBrush);
    const double step = tickStep(std::max(world_.width(), world_.height()));
    // When zero is out of view the axis stays at the nearest edge, so the ticks can still be read:
    // with y from 2 to 10 it is drawn at y = 2.
    const double axisY = std::clamp(0.0, world_.top(), world_.bottom());
    const double axisX = std::clamp(0.0, world_.left(), world_.right());
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(at({world_.left(), axisY}), at({world_.right(), axisY}));
    painter.drawLine(at({axisX, world_.top()}), at({axisX, world_.bottom()}));
    const QFontMetrics metrics(painter.font());
    // Starts at the first multiple of the step inside the view: a left edge of -7 with step 5
    // gives ceil(-1.4) * 5 = -5.
    for (double x = std::ceil(world_.left() / step) * step; x <= world_.right(); x += step) {
        const QPointF p = at({x, axisY});
        painter.drawLine(p, p + QPointF(0, 4));
        painter.drawText(p + QPointF(2, 14), number(x));
    }
    for (double y = std::ceil(world_.top() / step) * step; y <= world_.bottom(); y += step) {
        const QPointF p = at({axisX, y});
        painter.drawLine(p, p - QPointF(4, 0));
        // Zero is left to the horizontal axis so that the origin is not labelled twice; half a
        // step is the tolerance because the summed y may miss 0 slightly.
        if (std::fabs(y) > step / 2) painter.drawText(p + QPointF(4, -2), number(y));
    }
    painter.drawText(at({world_.right(), axisY})
                         + QPointF(-metrics.horizontalAdvance(QString::fromStdString(problem_.xName)) - 4, -6),
                     QString::fromStdString(problem_.xName));
    painter.drawText(at({axisX, world_.bottom()}) + QPointF(6, 14), QString::fromStdString(problem_.yName));

    // Each constraint's line, labelled at its end.
    for (const plane::Constraint &k : problem_.constraints) {
        const auto segment = segmentIn(k, world_);
        if (!segment) continue;
        painter.setPen(QPen(Line, 1));
        painter.drawLine(at(segment->first), at(segment->second));
        const QString label = lineLabel(problem_, k);
        QPointF end = at(segment->second);
        // The segment ends at the view's edge, where the text would run out of the picture, so its
        // start is moved inwards by the label's width and the font's height.
        end.setX(std::clamp(end.x(), 2.0, double(size.width() - metrics.horizontalAdvance(label) - 8)));
        end.setY(std::clamp(end.y(), double(metrics.height()), double(size.height() - 4)));
        painter.drawText(end + QPointF(2, -2), label);
    }

    // The objective through the optimum, and where it improves.
    if (optimal_) {
        const plane::Point &o = path_.back();
        const plane::Constraint level{
            problem_.cx, problem_.cy, problem_.cx * o.x + problem_.cy * o.y, plane::Sense::Equal, {}};
        if (const auto segment = segmentIn(level, world_)) {
            painter.setPen(QPen(Level, 1.5, Qt::DashLine));
            painter.drawLine(at(segment->first), at(segment->second));
        }
        // The coefficients point to where the objective grows, so they are reversed for a minimum.
        // The arrow is 12% of the view's longer side whatever their size, and a zero objective
        // gets none.
        const double sign = problem_.direction == solver::Direction::Maximum ? 1 : -1;
        QPointF d(sign * problem_.cx.get_d(), sign * problem_.cy.get_d());
        const double length = std::hypot(d.x(), d.y());
        if (length > 0) {
            d *= 0.12 * std::max(world_.width(), world_.height()) / length;
            painter.setPen(QPen(Level, 2));
            arrow(painter, at(point(o)), at(point(o) + d));
        }
    }

    // An open region: arrows along its rays and a note.
    painter.setPen(QPen(RegionEdge, 2));
    if (!region_.bounded && !region_.vertices.empty()) {
        // The first ray starts from the last vertex and the second from the first one, so this
        // pairing depends on the order in which feasibleRegion() lists vertices and rays. With a
        // single vertex both start there.
        const std::vector<QPointF> from{point(region_.vertices.back()), point(region_.vertices.front())};
        for (std::size_t r = 0; r < region_.rays.size(); ++r) {
            const QPointF d = point(region_.rays[r]);
            const double length = std::hypot(d.x(), d.y());
            if (length == 0) continue;
            const QPointF start = from[std::min(r, from.size() - 1)];
            arrow(painter, at(start), at(start + d * (0.25 * world_.width() / length)));
        }
    }
    painter.setPen(Qt::black);
    if (region_.empty)
        painter.drawText(QPointF(8, 16), QStringLiteral("Область допустимих розв'язків порожня"));
    else if (!region_.bounded)
        painter.drawText(QPointF(8, 16), QStringLiteral("Область допустимих розв'язків необмежена"));

    // The vertices.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Vertex);
    for (const plane::Point &v : region_.vertices)
        painter.drawEllipse(at(point(v)), 3, 3);

    // The path of the run, numbered by step, and its optimum.
    if (!path_.empty()) {
        painter.setPen(QPen(Path, 2));
        for (std::size_t i = 1; i < path_.size(); ++i)
            painter.drawLine(at(point(path_[i - 1])), at(point(path_[i])));
        // A vertex the run stayed at (a degenerate pivot) is named once,
        // with all its steps.
        std::vector<std::pair<plane::Point, QStringList>> stops;
        // Points are compared as exact rationals, so equal vertices are recognised without a
        // tolerance. A path A, A, B with steps 0, 1, 2 gives A the text "0, 1" and B the text "2".
        for (std::size_t i = 0; i < path_.size(); ++i) {
            const auto same =
                std::find_if(stops.begin(), stops.end(), [&](const auto &s) { return s.first == path_[i]; });
            if (same == stops.end())
                stops.push_back({path_[i], {QString::number(steps_[i])}});
            else
                same->second << QString::number(steps_[i]);
        }
        for (const auto &[vertex, steps] : stops) {
            const QPointF p = at(point(vertex));
            painter.setPen(Qt::NoPen);
            painter.setBrush(Path);
            painter.drawEllipse(p, 4, 4);
            painter.setPen(Qt::black);
            painter.drawText(p + QPointF(6, -6), steps.join(QStringLiteral(", ")));
        }
        // Drawn last and larger than the path's dots, so the optimum covers the dot of its own
        // stop.
        if (optimal_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Optimum);
            painter.drawEllipse(at(point(path_.back())), 6, 6);
        }
    }
}

void PlaneView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    render(painter, size());
}

void PlaneView::resizeEvent(QResizeEvent *)
{
    // Until the user zooms or pans, the view stays fitted at every size, so
    // that the window opens as Home shows it (keeping the aspect alone would
    // only ever widen a view fitted at the size before the layout's).
    if (fitted_)
        fit();
    else
        keepAspect();
}

void PlaneView::wheelEvent(QWheelEvent *event)
{
    // A usual wheel notch is 120 units, so one notch forward shrinks the view to 0.8 of its size
    // and one back enlarges it by 1.25.
    const double factor = std::pow(0.8, event->angleDelta().y() / 120.0);
    const QPointF anchor = toWorld(event->position(), size());
    // Distances from the anchor shrink by the same factor, so the point under the cursor stays
    // put. With x from 0 to 10 and the anchor at 4, one notch gives 0.8 to 8.8, and 4 is still 40%
    // of the way across.
    world_ =
        QRectF(anchor.x() - (anchor.x() - world_.left()) * factor, anchor.y() - (anchor.y() - world_.top()) * factor,
               world_.width() * factor, world_.height() * factor);
    // Marks the view as the user's own, so a resize no longer refits it and only Home or a new
    // problem does.
    fitted_ = false;
    update();
    event->accept();
}

void PlaneView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) dragFrom_ = event->position().toPoint();
}

void PlaneView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint here = event->position().toPoint();
    if (dragFrom_ && (event->buttons() & Qt::LeftButton)) {
        // The world moves against the cursor: dragging 80 pixels right in a view 800 pixels and 10
        // units wide gives a delta of -1, and the picture follows the hand. dragFrom_ then
        // advances, so each move adds only its own part.
        const QPointF delta = toWorld(*dragFrom_, size()) - toWorld(here, size());
        world_.translate(delta);
        fitted_ = false;
        dragFrom_ = here;
        update();
        return;
    }
    for (const plane::Point &v : region_.vertices) {
        // The distance is measured in pixels, so the target stays the same size at every zoom, and
        // it is twice the drawn dot's radius. The first vertex near enough wins.
        if (QLineF(toWidget(v), here).length() <= 6) {
            QToolTip::showText(event->globalPosition().toPoint(), coordinates(problem_, v), this);
            return;
        }
    }
    QToolTip::hideText();
}

void PlaneView::mouseReleaseEvent(QMouseEvent *) { dragFrom_.reset(); }

void PlaneView::keyPressEvent(QKeyEvent *event)
{
    // Home alone restores the fitted view; other keys go on to QWidget, so that the window can
    // still handle them.
    if (event->key() == Qt::Key_Home && event->modifiers() == Qt::NoModifier) {
        fit();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ui
