/*
 * Draws the splitter's bar with a light top and dark bottom edge, and turns a left-button drag
 * into proposed heights that onCanResize may change or refuse before the bar moves.
 */
#include "ui/controls/Splitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSplitterHandle>

namespace ui {

namespace {

class SplitterHandle : public QSplitterHandle {
public:
    SplitterHandle(Qt::Orientation o, Splitter *parent) : QSplitterHandle(o, parent), splitter_(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.topLeft(), r.topRight());
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Kept so the bar does not jump to the pointer: grabbed 3 pixels down and dragged to y 203
        // in the splitter, it proposes 200.
        if (e->button() == Qt::LeftButton) offset_ = e->position().toPoint().y();
        QSplitterHandle::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (!(e->buttons() & Qt::LeftButton)) {
            QSplitterHandle::mouseMoveEvent(e);
            return;
        }
        // The area above the bar starts at the splitter's top, so the bar's
        // proposed position is the proposed height of that area.
        int newSize = splitter_->mapFromGlobal(e->globalPosition().toPoint()).y() - offset_;
        bool accept = true;
        if (splitter_->onCanResize) splitter_->onCanResize(newSize, accept);
        // With no handler the proposal stands; either way QSplitter still holds the position to
        // its widgets' size limits.
        if (accept) moveSplitter(newSize);
    }

private:
    Splitter *splitter_;
    int offset_ = 0;
};

} // namespace

// QSplitter calls this itself whenever it needs a bar.
QSplitterHandle *Splitter::createHandle() { return new SplitterHandle(orientation(), this); }

} // namespace ui
