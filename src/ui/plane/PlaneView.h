#pragma once
// The picture of a problem in two variables: the axes with their ticks, each
// constraint's line with its label, the feasible region shaded (an open one
// to the edge of the view, with an arrow and a note; an empty one: a note
// and the lines alone), its vertices with their exact coordinates on hover,
// the objective's level line through the optimum with the direction of
// improvement, and the path of the last run's tables, numbered by step.
// The wheel zooms about the pointer, a drag pans, Home fits the region and the lines.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "plane/Plane.h"
#include "plane/Region.h"

class QPainter;

namespace ui {

class PlaneView : public QWidget {
    Q_OBJECT
public:
    explicit PlaneView(QWidget *parent = nullptr);

    // The problem, and the vertices the last run passed in order (the last
    // one its optimum when `optimal`), each labelled by its step: steps[i]
    // for path[i], or i when steps is empty.
    void setProblem(const plane::PlaneProblem &problem, std::vector<plane::Point> path, bool optimal,
                    std::vector<std::int32_t> steps = {});

    const plane::PlaneProblem &problem() const { return problem_; }
    const plane::Region &region() const { return region_; }
    const std::vector<plane::Point> &path() const { return path_; }
    const std::vector<std::int32_t> &steps() const { return steps_; }
    // The world rectangle shown, and where a point of the plane is drawn.
    QRectF world() const { return world_; }
    QPointF toWidget(const plane::Point &p) const;
    QPointF toWidget(QPointF world) const;
    // The region, the path and where every line crosses an axis in view,
    // with a margin.
    void fit();
    // The picture drawn on any device (the widget, an image, an SVG file).
    void render(QPainter &painter, QSize size) const;

    // A line's label: its whole inequality in the picture's variables,
    // "X3: X1 + X2 ≤ 5".
    static QString lineLabel(const plane::PlaneProblem &problem, const plane::Constraint &k);

    // The optimum's marker, the path's points and the vertices.
    static QColor optimumColour();
    // The feasible region's shading.
    static QColor regionColour();

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointF toWorld(QPointF widget, QSize size) const;
    QPointF toWidget(QPointF world, QSize size) const;
    // The world rectangle kept at the widget's aspect ratio.
    void keepAspect();

    plane::PlaneProblem problem_;
    plane::Region region_;
    std::vector<plane::Point> path_;
    std::vector<std::int32_t> steps_; // one per point of the path
    bool optimal_ = false;
    QRectF world_{0, 0, 10, 10};
    std::optional<QPoint> dragFrom_;
    bool fitted_ = true; // no zoom or pan since the last fit
};

} // namespace ui
