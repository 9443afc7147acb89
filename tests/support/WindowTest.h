#pragma once
// The fixture of the window tests: the application and the recorders set up
// once, the two windows opened fresh, shown and active before each test,
// closed after it, and no error escaped a handler meanwhile.
#include <QObject>

#include "Driver.h"

namespace support {

class WindowTest : public QObject {
    Q_OBJECT

protected:
    drive::Recorder rec;
    Windows windows;

    Window &f() { return *windows.form; }
    ui::StringGrid *src() { return f().StGrid_SrcData; }
    ui::StringGrid *res() { return f().StGrid_Results; }

    // A test class may extend these by its own slot of the same name that
    // calls them first.
protected slots:
    void initTestCase();
    void init();
    void cleanup();
};

} // namespace support
