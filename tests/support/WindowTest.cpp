#include "WindowTest.h"

#include "solver/LogModel.h"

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
    // A test may have narrowed the log's budget to reach its limit quickly.
    solver::RunLog.setBudget(solver::StepLogModel::DefaultBudget);
    QCOMPARE(rec.errors, QStringList());
}

} // namespace support
