// The command line: a problem file named at start opens in the window (or
// its box tells why not, over the window as it starts), and --version and
// --help answer without a display.
#include <QtTest>

#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include "support/FileDialogs.h"
#include "support/ProgramRun.h"
#include "ui/AppInfo.h"

namespace {

// Runs the real program file with these arguments and no display at all.
struct Answer {
    // Stays -1 when the program gives no answer in time, so a hang can't pass for exit code 0.
    int code = -1;
    QString out, err;
};
// Starts the program as a child process and blocks until it ends. The environment is a copy, so
// the variables removed here stay set for the test itself and for later tests.
Answer runWithoutDisplay(const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // A platform name inherited from the shell or a build machine, such as offscreen, would let a
    // window be made and hide that the program asked for one.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(SIMPLEX_TABLEAU), arguments);
    // False after 60 seconds or when the program could not start. The empty answer has code -1,
    // and the QProcess destructor kills a child still running.
    if (!p.waitForFinished(60000)) return {};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace

// The two start tests run the program inside this process, which lets their callbacks read the
// window and state::Problem directly. The others start it as a child and see only its exit code
// and output. The temporary folder is all that the tests share.
class TestProgramFiles : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // When this check fails, QtTest runs none of the tests below.
    void initTestCase() { QVERIFY(dir.isValid()); }

    void fileOpensAtStart()
    {
        const QString file = dir.filePath(QStringLiteral("start.simplex"));
        // With the goal turned to max, the checked Max button below must come from the file, not
        // from the example as it stands.
        QVERIFY(drive::writeFile(file, QByteArray(problems::MinimumExampleFile).replace("goal min", "goal max")));
        QStringList labels;
        bool maximum = false;
        int rc = -1;
        // The window starts with X1 as the label of row 1, so Basis[1] == 3 shows that the file's
        // X3 has arrived. The last callback then copies what it needs into locals, since the
        // window is not there to ask once the program has ended.
        STEP(rc = drive::runProgram({{file},
                                     {},
                                     [] { return state::Problem.Basis[1] == 3; },
                                     [&] {
                                         ui::TFormMain *w = drive::mainWindow();
                                         // A failure here leaves only the callback, but the empty
                                         // labels then fail the comparison below too.
                                         QVERIFY(w);
                                         // Rows 1 and 2 are the equations and row 3 is the target.
                                         // With n = 4 the right-hand side is in column 5, so the
                                         // file's line "X3 1 1 1 0 5" gives "X3 5".
                                         for (int r = 1; r <= 3; ++r)
                                             labels << w->StGrid_SrcData->cellText(0, r) + QLatin1Char(' ')
                                                           + w->StGrid_SrcData->cellText(5, r);
                                         maximum = w->RadioButton_Max->isChecked();
                                         drive::closeByAltF4(w);
                                     }}));
        QCOMPARE(rc, 0);
        QVERIFY(drive::programBoxes().isEmpty());
        QCOMPARE(labels, (QStringList{QStringLiteral("X3 5"), QStringLiteral("X4 3"), QStringLiteral("L(x) 0")}));
        QVERIFY(maximum);
    }

    void unusableFileAtStart()
    {
        // Only the path is made; nothing is written there.
        const QString file = dir.filePath(QStringLiteral("missing.simplex"));
        QStringList cells;
        int rc = -1;
        // Waits for the box, as the problem state gives no sign when a file is refused.
        STEP(rc = drive::runProgram({{file},
                                     {},
                                     [] { return !drive::programBoxes().isEmpty(); },
                                     [&] {
                                         ui::TFormMain *w = drive::mainWindow();
                                         QVERIFY(w);
                                         cells << w->StGrid_SrcData->cellText(0, 1)
                                               << w->StGrid_SrcData->cellText(5, 1);
                                         drive::closeByAltF4(w);
                                     }}));
        // A file that can't be opened is no failure of the program: closing the window still ends
        // it with 0.
        QCOMPARE(rc, 0);
        // Checked before the index below, which needs at least one box.
        QCOMPARE(drive::programBoxes().size(), 1);
        const QString box = drive::programBoxes()[0].text;
        QVERIFY2(box.contains(file) && box.contains(QStringLiteral("такого файлу немає")), qPrintable(box));
        // The window as it starts.
        QCOMPARE(cells, (QStringList{QStringLiteral("X1"), QStringLiteral("0")}));
    }

    void answersWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        // A text ending in a line break must be the whole output; any other need only occur in it.
        QTest::addColumn<QString>("out");
        // The version the About box shows, and the licence.
        const QString version = QStringLiteral("simplex-tableau %1\n"
                                               "Copyright © 2026 the developers of Simplex Tableau\n"
                                               "Ліцензія GPL-3.0-or-later: GNU GPL версії 3 або новішої "
                                               "<https://gnu.org/licenses/gpl.html>.\n"
                                               "Це вільна програма: її можна змінювати і поширювати.\n"
                                               "Жодних гарантій, наскільки це дозволяє закон.\n")
                                    .arg(ui::appinfo::version());
        // clang-format off
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << version;
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0 << version;
        QTest::newRow("--help names --solve") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("--solve <файл>");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("[файл]");
        QTest::newRow("--help names the model's memory") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("--model-memory <МіБ>");
        QTest::newRow("--help names the model's time") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("--model-time <секунди>");
        QTest::newRow("--help names the trust") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("--trust-model");
        QTest::newRow("--help names the report's type") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("--report-format <тип>");
        QTest::newRow("--help names the picture's type") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("--graph-format <тип>");
        // Help wins over a file named before it, even one that does not exist. The expected words
        // describe another option, so the list of options must have been printed.
        QTest::newRow("-h with a file") << QStringList{QStringLiteral("x.simplex"), QStringLiteral("-h")} << 0 << QStringLiteral("Показати версію програми");
        // clang-format on
    }
    void answersWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, out);
        const Answer a = runWithoutDisplay(arguments);
        QCOMPARE(a.code, code);
        QVERIFY2(a.out.contains(out), qPrintable(a.out + a.err));
        // The version text ends in a line break and is compared whole; a piece such as "[файл]" is
        // not.
        if (out.endsWith(QLatin1Char('\n'))) QCOMPARE(a.out, out);
        // Even a warning from Qt on the error stream fails the test.
        QCOMPARE(a.err, QString());
    }

    // Every command line that makes no sense exits with 2 and its reason,
    // with a display or without one (no abort for the want of it).
    void refusesANonsenseCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("display");
        QTest::addColumn<QString>("reason");
        const QString only = QStringLiteral("лише разом із --solve");
        // Each command line gets two rows, and the suffix in the name tells them apart.
        for (const bool display : {true, false}) {
            const char *where = display ? "offscreen" : "no display";
            // clang-format off
            QTest::addRow("unknown option, %s", where) << QStringList{"--bogus"} << display << "bogus";
            QTest::addRow("two files, %s", where) << QStringList{"a.simplex", "b.simplex"} << display << "Забагато аргументів";
            QTest::addRow("--every-step without --solve, %s", where) << QStringList{"--every-step"} << display << only;
            QTest::addRow("--fractions without --solve, %s", where) << QStringList{"--fractions", "a.lp"} << display << only;
            QTest::addRow("--report without --solve, %s", where) << QStringList{"--report", "x.pdf", "a.lp"} << display << only;
            QTest::addRow("--analysis without --solve, %s", where) << QStringList{"a.lp", "--analysis"} << display << only;
            QTest::addRow("--graph without --solve, %s", where) << QStringList{"--graph=g.png", "a.lp"} << display << only;
            // The 5 is the option's value, so no file is named here at all.
            QTest::addRow("a model limit without --solve, %s", where) << QStringList{"--model-time", "5"} << display << only;
            QTest::addRow("trust without --solve, %s", where) << QStringList{"--trust-model", "a.mod"} << display << only;
            // clang-format on
        }
    }
    void refusesANonsenseCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, display);
        QFETCH(QString, reason);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // The offscreen platform lets Qt start a GUI without a screen, so this half also runs on a
        // machine that has none.
        if (display) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(SIMPLEX_TABLEAU), arguments);
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        // Checked before the exit code, which means nothing after a crash. An abort for want of a
        // display would show up here.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        QVERIFY2(err.contains(reason), qPrintable(err));
    }
    // Qt's own options are no nonsense: they reach the window as before.
    void takesQtsOwnOptions()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        // The unknown option at the end makes the program stop with 2 instead of staying open in
        // its window. The reason must then name that option alone, which shows that Qt's options
        // before it were accepted.
        p.start(QStringLiteral(SIMPLEX_TABLEAU), {"-platform", "minimal", "-style", "Fusion", "-reverse", "--bogus"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(err.contains("bogus") && !err.contains("platform") && !err.contains("style"), qPrintable(err));
    }
};

// Makes no application object. Qt allows one per process, and the start tests run the whole
// program in this one.
QTEST_APPLESS_MAIN(TestProgramFiles)
#include "test_program_files.moc"
