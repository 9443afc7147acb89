/*
 * Shows where a cell's 80-bit value and its exact fraction disagree. Painting and tooltips both
 * ask the view's markAt(), and a non-empty answer is what makes a cell marked, so the delegate
 * keeps no list of marks. Whatever is not marked goes to CellDelegate.
 */
#include "ui/fractions/Marks.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "state/NumberText.h"
#include "ui/Look.h"
#include "ui/fractions/FractionView.h"

namespace ui {

QString markTip(long double extended, const QString &fraction)
{
    return QStringLiteral("80-бітне значення: %1\nТочне значення: %2")
        .arg(QString::fromStdString(state::shortestText(extended)), fraction);
}

void MarksDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Model rows start under the titles, so model row 0 is grid row 1 to the view.
    const bool marked = !view_->markAt(index.column(), index.row() + 1).isEmpty();
    if (marked) painter->fillRect(option.rect, look::differsFill);
    QStyleOptionViewItem wrapped = option;
    if (view_->isNoteRow(index.row() + 1))
        wrapped.features |= QStyleOptionViewItem::WrapText; // a note spans the grid's width, in lines
    // The tint is laid before the cell is drawn and the corner after it, so that the cell's
    // drawing cannot cover the corner.
    CellDelegate::paint(painter, wrapped, index);
    if (marked) {
        const QRect r = option.rect;
        const int size = look::differsCornerSize;
        // With a size of 6 and the top right at (99, 0), the triangle is (93, 0), (99, 0), (99,
        // 6).
        const QPoint corner[3] = {r.topRight() - QPoint(size, 0), r.topRight(), r.topRight() + QPoint(0, size)};
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(look::differsCorner);
        painter->drawPolygon(corner, 3);
        painter->restore();
    }
}

bool MarksDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                              const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && index.isValid()) {
        QString tip = view_->markAt(index.column(), index.row() + 1);
        if (tip.isEmpty()) return CellDelegate::helpEvent(event, view, option, index); // the cell's own, if any
        // The cell's own tip comes first, the two values on the lines below.
        const QString own = index.data(Qt::ToolTipRole).toString();                    // a teaching log's pivot
        if (!own.isEmpty()) tip = own + QLatin1Char('\n') + tip;
        QToolTip::showText(event->globalPos(), tip, view);
        return true;
    }
    return CellDelegate::helpEvent(event, view, option, index);
}

} // namespace ui
