#pragma once
// A key of an output command, on a grid or on the window.
#include <QKeySequence>
#include <QShortcut>

namespace ui {

inline QShortcut *outputShortcut(QWidget *parent, const QKeySequence &keys, Qt::ShortcutContext context)
{
    auto *s = new QShortcut(keys, parent);
    s->setContext(context);
    return s;
}

} // namespace ui
