// The command line: a problem file named at start opens in the window (or
// its box tells why not, over the window as it starts), and --version and
// --help answer without a display.
#include <QtTest>

#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "ui/AppInfo.h"
#include "test_window_driver.h"

namespace {

// Set by runProgram and called through the timers of initTestCase. It has to close the window, or
// the run lasts until the rescue timer ends it.
std::function<void()> script;
// The script runs once this holds, in the main loop itself.
std::function<bool()> ready;
// Texts of the boxes shown in the current run, in order; runProgram empties it, so a test can read
// it after the run.
QStringList boxes;

ui::TFormMain *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FormMain")) return qobject_cast<ui::TFormMain *>(w);
    return nullptr;
}

// Runs the application inside the test process and returns its exit code. The globals are set
// first because the timers that read them start with the application object that runApplication
// creates.
int runProgram(const QByteArray &argument, std::function<bool()> r, std::function<void()> s)
{
    ready = std::move(r);
    script = std::move(s);
    // The problem is global and outlives a run; a basis left by an earlier test could make ready()
    // true too soon.
    state::Problem.reset();
    boxes.clear();
    // argv points into these two arrays, so they must live until runApplication returns.
    QByteArray name("simplex-tableau"), arg(argument);
    char *argv[] = {name.data(), arg.data(), nullptr};
    return ui::runApplication(2, argv);
}

// Runs the real program file with these arguments and no display at all.
struct Answer {
    // Stays -1 when the program does not start or finish in time, so a comparison with 0 fails.
    int code = -1;
    QString out, err;
};
Answer runWithoutDisplay(const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With QT_QPA_PLATFORM left in place, a platform such as offscreen would let the program start
    // and hide its need for a display.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(SIMPLEX_TABLEAU), arguments);
    if (!p.waitForFinished(60000)) return {};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace

class TestProgramFiles : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Qt calls a pre-routine each time an application object is constructed, so one
        // registration serves every runProgram. It takes a plain function pointer: the lambda
        // can't capture, hence the namespace variables. The timers belong to qApp and go with it.
        qAddPreRoutine([] {
            auto *start = new QTimer(qApp);
            start->setSingleShot(true);
            QObject::connect(start, &QTimer::timeout, [] {
                // Every box is read and closed with Enter.
                auto *watcher = new QTimer(qApp);
                watcher->setInterval(5);
                QObject::connect(watcher, &QTimer::timeout, [] {
                    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                    if (!box || !box->isVisible()) return;
                    // Read before the key closes the box. A box that stayed open would be added
                    // again at the next tick and spoil the count.
                    boxes << box->text();
                    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
                });
                watcher->start();
                // The script once the main loop itself runs (no box open).
                auto *waiter = new QTimer(qApp);
                waiter->setInterval(10);
                QObject::connect(waiter, &QTimer::timeout, [waiter] {
                    // A level above 1 means that a nested loop, such as that of a box, still runs
                    // inside the main one.
                    if (QThread::currentThread()->loopLevel() != 1 || !ready()) return;
                    // Stopped first, so that events handled inside the script can't start it a
                    // second time.
                    waiter->stop();
                    if (script) script();
                });
                waiter->start();
            });
            start->start(0);
            // Ends a run that hangs after 30 seconds with code 3, which fails the tests'
            // comparison with 0.
            auto *rescue = new QTimer(qApp);
            rescue->setSingleShot(true);
            QObject::connect(rescue, &QTimer::timeout, [] { QCoreApplication::exit(3); });
            rescue->start(30000);
        });
    }

    void fileOpensAtStart()
    {
        const QString file = dir.filePath(QStringLiteral("start.simplex"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // With n = 4 each row holds four coefficients and then b: "X3 1 1 1 0 5" has basic
        // variable X3 and b = 5.
        f.write("simplex-tableau 1\nm 2\nn 4\ngoal max\nX3 1 1 1 0 5\nX4 0 1 0 1 3\nL(x) 1 2 0 0 0\n");
        f.close();
        QStringList labels;
        bool maximum = false;
        // Row 1 is labelled X1 in the window as it starts, so Basis[1] == 3 shows that the file
        // has been loaded. The script runs before runProgram returns, so capturing locals by
        // reference works.
        const int rc = runProgram(file.toLocal8Bit(), [] { return state::Problem.Basis[1] == 3; }, [&] {
            ui::TFormMain *w = mainWindow();
            // A failure here leaves the lambda alone; the window stays open and the rescue timer
            // ends the run.
            QVERIFY(w);
            // Column 5 is n + 1, the b column; rows 1 to 3 are the two equations and L(x). The
            // cells are copied now because the window is out of reach after the run.
            for (int r = 1; r <= 3; ++r) labels << w->StGrid_SrcData->cellText(0, r) + QLatin1Char(' ') + w->StGrid_SrcData->cellText(5, r);
            maximum = w->RadioButton_Max->isChecked();
            drive::activate(w);
            drive::key(Qt::Key_F4, Qt::AltModifier);
        });
        QCOMPARE(rc, 0);
        QCOMPARE(boxes, QStringList());
        QCOMPARE(labels, (QStringList{QStringLiteral("X3 5"), QStringLiteral("X4 3"), QStringLiteral("L(x) 0")}));
        QVERIFY(maximum);
    }

    void unusableFileAtStart()
    {
        const QString file = dir.filePath(QStringLiteral("missing.simplex"));
        QStringList cells;
        const int rc = runProgram(file.toLocal8Bit(), [] { return !boxes.isEmpty(); }, [&] {
            ui::TFormMain *w = mainWindow();
            QVERIFY(w);
            cells << w->StGrid_SrcData->cellText(0, 1) << w->StGrid_SrcData->cellText(5, 1);
            drive::activate(w);
            drive::key(Qt::Key_F4, Qt::AltModifier);
        });
        QCOMPARE(rc, 0);
        // Also guards boxes[0] below: a failed comparison leaves the test.
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains(file) && boxes[0].contains(QStringLiteral("такого файлу немає")), qPrintable(boxes[0]));
        // The window as it starts.
        QCOMPARE(cells, (QStringList{QStringLiteral("X1"), QStringLiteral("0")}));
    }

    void answersWithoutDisplay_data()
    {
        // An expected text that ends in a newline must equal the whole output; one without it,
        // such as "[файл]", need only occur in it.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                                   << QStringLiteral("simplex-tableau %1\n").arg(ui::appinfo::version());
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0
                            << QStringLiteral("simplex-tableau %1\n").arg(ui::appinfo::version());
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("[файл]");
        QTest::newRow("-h with a file") << QStringList{QStringLiteral("x.simplex"), QStringLiteral("-h")} << 0
                                        << QStringLiteral("Показати версію програми");
    }
    void answersWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, out);
        const Answer a = runWithoutDisplay(arguments);
        QCOMPARE(a.code, code);
        QVERIFY2(a.out.contains(out), qPrintable(a.out + a.err));
        if (out.endsWith(QLatin1Char('\n'))) QCOMPARE(a.out, out);
        QCOMPARE(a.err, QString());
    }

    void refusesANonsenseCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")};
        QTest::newRow("two files") << QStringList{QStringLiteral("a.simplex"), QStringLiteral("b.simplex")};
    }
    void refusesANonsenseCommandLine()
    {
        QFETCH(QStringList, arguments);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Gives the program a platform that needs no screen, so exit code 1 can't come from a
        // missing display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(SIMPLEX_TABLEAU), arguments);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(!p.readAllStandardError().trimmed().isEmpty());
    }
};

// No application object is made here, since runApplication creates its own and Qt allows one at a
// time.
QTEST_APPLESS_MAIN(TestProgramFiles)
#include "test_program_files.moc"
