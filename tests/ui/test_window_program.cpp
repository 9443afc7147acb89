// The whole program through its real start-up (runApplication, the path
// main() takes), driven from inside its message loop by a timer script: the
// title, version and windows it starts with, an error escaping a handler,
// the minimum example typed with real keys, Calculate by Alt+Р, the real
// message box read and closed with Enter, the results grid read, and the
// program ended by the close box, by Alt+F4, by Exit during a search and by
// the close box while paused.
#include <QtTest>

#include <QMessageBox>
#include <QPushButton>
#include <functional>

#include "state/Errors.h"
#include "support/ProgramRun.h"
#include "ui/AppInfo.h"

namespace {

using drive::activate;
using drive::mainWindow;

// What the window showed when the program was about to end.
struct AtQuit {
    bool seen = false;
    QStringList log;
    bool countEnabled = false, pauseEnabled = true, visible = true;
    int basis1 = 0, basis2 = 0;
};
AtQuit atQuit;

// Runs the program with no arguments; the script once its main loop runs.
int runProgram(std::function<void()> script)
{
    atQuit = {};
    return drive::runProgram({{},
                              [] {
                                  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
                                      ui::TFormMain *w = mainWindow();
                                      if (!w) return;
                                      atQuit.seen = true;
                                      atQuit.log = drive::gridRows(w->StGrid_Results);
                                      atQuit.countEnabled = w->BitBtn_Count->isEnabled();
                                      atQuit.pauseEnabled = w->BitBtn_Pause->isEnabled();
                                      atQuit.visible = w->isVisible();
                                      atQuit.basis1 = state::Problem.Basis[1];
                                      atQuit.basis2 = state::Problem.Basis[2];
                                  });
                              },
                              {},
                              std::move(script)});
}

} // namespace

class TestWindowProgram : public QObject {
    Q_OBJECT

private slots:
    // The program as it starts: the title and version, FormMain with its
    // FormCreate run, the hidden About box; an error that escapes a handler
    // is shown with its own text under the application title, and the
    // program goes on; the close box ends it.
    void startsAndEnds()
    {
        bool checked = false;
        QString reported;
        const int rc = runProgram([&] {
            QVERIFY(ui::FormMain);
            QVERIFY(ui::AboutBox);
            QCOMPARE(ui::FormMain, mainWindow());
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
            QCOMPARE(state::Problem.EquationCount, 2);
            QCOMPARE(state::Problem.VariableCount, 4);
            QCOMPARE(state::Problem.LastRow, -1);

            ui::setErrorRecorder(
                [&](const QString &caption, const QString &text) { reported = caption + QLatin1Char('|') + text; });
            ui::guarded([] { state::raiseFault(state::ArithmeticFault::Kind::Overflow); });
            ui::setErrorRecorder(nullptr);
            QCOMPARE(reported, ui::appinfo::title() + QStringLiteral("|Floating point overflow"));
            QVERIFY(ui::FormMain->isVisible());
            checked = true;
            ui::FormMain->close();
        });
        QCOMPARE(rc, 0);
        QVERIFY(checked);
        QVERIFY(atQuit.seen);
        QCOMPARE(ui::FormMain, nullptr); // the windows are gone with the program
        QCOMPARE(ui::AboutBox, nullptr);
    }

    void minimumExampleFromStartToEnd()
    {
        bool scriptDone = false;
        QStringList log;
        const int rc = runProgram([&] {
            ui::TFormMain *w = mainWindow();
            QVERIFY(w);
            QCOMPARE(w, ui::FormMain);
            QVERIFY(w->isVisible());
            // The window takes the keyboard by itself, with or without a
            // window manager.
            QVERIFY(QTest::qWaitForWindowActive(w));
            QCOMPARE(QApplication::activeWindow(), w);
            drive::typeMinimumExample(w->StGrid_SrcData);
            drive::alt(u'Р');
            QCOMPARE(drive::programBoxes().size(), 1);
            log = drive::gridRows(w->StGrid_Results);
            QVERIFY(activate(w));
            scriptDone = true;
            drive::key(Qt::Key_F4, Qt::AltModifier);
        });
        QCOMPARE(rc, 0);
        QVERIFY(scriptDone);
        QCOMPARE(drive::programBoxes().size(), 1);
        QCOMPARE(drive::programBoxes()[0].title, QStringLiteral("Information"));
        QCOMPARE(drive::programBoxes()[0].icon, QMessageBox::Information);
        QCOMPARE(drive::programBoxes()[0].button, QStringLiteral("OK"));
        QCOMPARE(drive::programBoxes()[0].text, QString(drive::boxA()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        QCOMPARE(log, drive::minimumExampleLog());
        QVERIFY(atQuit.seen);
        QVERIFY(!atQuit.visible);
        QCOMPARE(ui::FormMain, nullptr); // the windows are gone with the program
        QCOMPARE(ui::AboutBox, nullptr);
    }

    // Closed during a search, running or paused: the search ends without a
    // box, the run restores the basis and the buttons, the program ends.
    void closedDuringASearch_data()
    {
        QTest::addColumn<bool>("paused");
        // clang-format off
        QTest::newRow("Exit while running") << false;
        QTest::newRow("close box while paused") << true;
        // clang-format on
    }
    void closedDuringASearch()
    {
        QFETCH(bool, paused);
        bool closedInSearch = false;
        const int rc = runProgram([&] {
            ui::TFormMain *w = mainWindow();
            QVERIFY(w);
            QVERIFY(activate(w));
            drive::typeMinimumExample(w->StGrid_SrcData);
            QTimer::singleShot(0, [&, w] {
                QVERIFY(w->BitBtn_Stop->isEnabled()); // inside the search
                if (paused) {
                    drive::click(w->BitBtn_Pause);
                    QTimer::singleShot(20, [&, w] {
                        closedInSearch = state::Problem.Paused;
                        w->close();
                    });
                } else {
                    closedInSearch = true;
                    drive::click(w->BitBtn_Exit);
                }
            });
            drive::click(w->BitBtn_Count);
        });
        QCOMPARE(rc, 0);
        QVERIFY(closedInSearch);
        QVERIFY(drive::programBoxes().isEmpty());
        QVERIFY(atQuit.seen);
        QCOMPARE(atQuit.log, drive::minimumExampleLog().mid(0, 4)); // no final block
        QVERIFY(atQuit.countEnabled);
        QVERIFY(!atQuit.pauseEnabled);
        QVERIFY(!atQuit.visible);
        QCOMPARE(atQuit.basis1, 3);
        QCOMPARE(atQuit.basis2, 4);
    }
};

QTEST_APPLESS_MAIN(TestWindowProgram)
#include "test_window_program.moc"
