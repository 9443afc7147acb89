#pragma once
// The program's names and version.
#include <QString>

namespace ui::appinfo {

// The application title: what the taskbar shows, and the caption of the box
// that reports an error no handler caught.
inline QString title()
{
    return QStringLiteral("Розв'язок виробничої задачі за допомогою лінійного програмування "
                          "(Лабораторна робота з ЛОРТ)");
}

// The main window's own, shorter caption.
inline QString mainCaption()
{
    return QStringLiteral("Розв'язок виробничої задачі за допомогою лінійного програмування");
}

inline QString version() { return QStringLiteral(APP_VERSION); }

} // namespace ui::appinfo
