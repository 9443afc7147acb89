/*
 * Draws up to two nested one-pixel edges inside a widget's border and keeps the contents margins
 * equal to their combined width, so that a layout places the children clear of them.
 */
#include "ui/Panel.h"

#include <QPainter>

namespace ui {

namespace {

// One edge of one pixel along the inside of `r`.
void drawBevel(QPainter &p, const QRect &r, Panel::Bevel bevel, const QPalette &pal)
{
    if (bevel == Panel::Bevel::None) return;
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    const QColor &topLeft = bevel == Panel::Bevel::Raised ? light : dark;
    const QColor &bottomRight = bevel == Panel::Bevel::Raised ? dark : light;
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so the two corner pixels shared with the first pair of lines, bottom-left and
    // top-right, take this colour.
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

int edgeWidth(Panel::Bevel bevel) { return bevel == Panel::Bevel::None ? 0 : 1; }

} // namespace

Panel::Panel(QWidget *parent) : QWidget(parent) {}

void Panel::setBevels(Bevel outer, Bevel inner)
{
    outer_ = outer;
    inner_ = inner;
    // Raised outside with None inside gives 1, two visible edges give 2.
    const int m = edgeWidth(outer) + edgeWidth(inner);
    setContentsMargins(m, m, m, m);
    update();
}

void Panel::paintEvent(QPaintEvent *)
{
    if (outer_ == Bevel::None && inner_ == Bevel::None) return;
    QPainter p(this);
    QRect r = rect();
    drawBevel(p, r, outer_, palette());
    // Without an outer edge the shift is 0 and the inner one runs along the widget's border.
    r.adjust(edgeWidth(outer_), edgeWidth(outer_), -edgeWidth(outer_), -edgeWidth(outer_));
    drawBevel(p, r, inner_, palette());
}

} // namespace ui
