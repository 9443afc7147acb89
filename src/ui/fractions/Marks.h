#pragma once
// The marks of the fractions view: a cell whose 80-bit value and exact value
// differ is painted on a tinted ground with a red corner, and its tooltip
// gives both values.
#include <QString>

#include "ui/controls/CellDelegate.h"

namespace ui {

class FractionView;

// A marked cell's tooltip.
QString markTip(long double extended, const QString &fraction);

// Paints marked cells and gives them their tooltip, and wraps the rows under
// the log in lines; every other cell as the grid paints it.
class MarksDelegate final : public CellDelegate {
public:
    MarksDelegate(const FractionView *view, QObject *parent) : CellDelegate(parent), view_(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    const FractionView *view_;
};

} // namespace ui
