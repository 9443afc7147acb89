#pragma once
// Enabling and disabling a command's control without moving the keyboard.
#include <QWidget>

namespace ui {

// Sets the control's enabled state. When it disables the control that has
// the window's focus (or a child of it that has), the focus is taken away
// and handed to no one: Qt would give it to the next control in the tab
// chain, and the user's next Space or Enter would then press a command he
// never chose (About in the middle of a search, New at the end of one). The
// window keeps the keyboard with no focused child, so Enter goes to the
// default button, Space does nothing and the access keys work as ever.
void setCommandEnabled(QWidget *control, bool on);

} // namespace ui
