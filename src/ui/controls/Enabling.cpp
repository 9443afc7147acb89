/*
 * Clears the focus before disabling the control, because Qt moves it onward once a focused widget
 * is disabled.
 */
#include "ui/controls/Enabling.h"

namespace ui {

void setCommandEnabled(QWidget *control, bool on)
{
    if (!on) {
        QWidget *focus = control->window()->focusWidget();
        if (focus && (focus == control || control->isAncestorOf(focus))) focus->clearFocus();
    }
    control->setEnabled(on);
}

} // namespace ui
