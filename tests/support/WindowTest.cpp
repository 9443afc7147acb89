#include "WindowTest.h"

namespace support {

void WindowTest::initTestCase()
{
    ui::initApplication();
    rec.install();
}

void WindowTest::init()
{
    rec.clear();
    windows.open();
    ACTIVATE(&f());
}

void WindowTest::cleanup()
{
    if (QWidget *popup = QApplication::activePopupWidget()) popup->close();
    windows.close();
    QCOMPARE(rec.errors, QStringList());
}

} // namespace support
