// The program's start and end through the same path as main(): the title
// and version, FormMain created with its FormCreate run, the hidden About
// box, the main loop, and the end when the main window is closed.
#include <QtTest>

#include <QApplication>

#include "AboutBox.h"
#include "AppInfo.h"
#include "Application.h"
#include "FormMain.h"
#include "controls/Dialogs.h"
#include "state/Errors.h"
#include "state/ProblemState.h"

namespace {

bool checkedWhileRunning = false;
QString reportedError;

// Runs inside the main loop, then closes the main window whatever it found.
void checkRunningProgram()
{
    QVERIFY(ui::FormMain);
    QVERIFY(ui::AboutBox);
    QVERIFY(ui::FormMain->isVisible());
    QVERIFY(!ui::AboutBox->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(ui::FormMain->windowTitle(),
             QStringLiteral("Розв'язок виробничої задачі за допомогою лінійного програмування"));
    QCOMPARE(QCoreApplication::applicationName(),
             QStringLiteral("Розв'язок виробничої задачі за допомогою лінійного програмування "
                            "(Лабораторна робота з ЛОРТ)"));
    QCOMPARE(ui::applicationTitle(), QCoreApplication::applicationName());
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.2"));
    QVERIFY(!QApplication::windowIcon().isNull());
    // FormCreate ran.
    QCOMPARE(state::Problem.EquationCount, 2);
    QCOMPARE(state::Problem.VariableCount, 4);
    QCOMPARE(state::Problem.LastRow, -1);

    // An error that escapes a handler is shown with its own text under the
    // application title, and the program goes on.
    ui::setErrorRecorder([](const QString &caption, const QString &text) {
        reportedError = caption + QLatin1Char('|') + text;
    });
    ui::guarded([] { state::raiseFault(state::ArithmeticFault::Kind::Overflow); });
    ui::setErrorRecorder(nullptr);
    QCOMPARE(reportedError, ui::appinfo::title() + QStringLiteral("|Floating point overflow"));
    QVERIFY(ui::FormMain->isVisible());

    checkedWhileRunning = true;
}

} // namespace

class TestStart : public QObject {
    Q_OBJECT

private slots:
    void runsUntilTheMainWindowIsClosed()
    {
        // Called from the QApplication's constructor inside runApplication:
        // the check runs once the main loop has started.
        qAddPreRoutine([] {
            QTimer::singleShot(0, [] {
                checkRunningProgram();
                if (ui::FormMain) ui::FormMain->close();
            });
            // Should closing not end the loop, the test fails instead of hanging.
            QTimer::singleShot(20000, [] { QCoreApplication::exit(3); });
        });
        char name[] = "simplex-tableau";
        char *argv[] = {name, nullptr};
        const int rc = ui::runApplication(1, argv);
        QCOMPARE(rc, 0);
        QVERIFY(checkedWhileRunning);
        // The windows are gone with the program.
        QCOMPARE(ui::FormMain, nullptr);
        QCOMPARE(ui::AboutBox, nullptr);
    }
};

QTEST_APPLESS_MAIN(TestStart)
#include "test_formmain_start.moc"
