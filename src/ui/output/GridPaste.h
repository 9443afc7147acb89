#pragma once
// Pasting a block of cells into the source grid from the clipboard (its HTML
// table, or separated text) through the commit of typed cells: «Вставити» on
// the source grid's menu, and Ctrl+Shift+V in the source grid.
#include <QObject>

#include "report/TextTable.h"

class QAction;
class QMenu;
class QMimeData;

namespace ui {

class TFormMain;

class GridPaste : public QObject {
    Q_OBJECT
public:
    // Its item joins the source grid's menu.
    GridPaste(TFormMain &form, QMenu &sourceMenu);

    void paste();

    // The rows of a clipboard's contents: its HTML table if it has one,
    // otherwise its text.
    static report::TextTable tableOf(const QMimeData &mime);

private:
    TFormMain &form_;
    QAction *pasteAction_ = nullptr;
};

} // namespace ui
