// Files from outside that try to do harm, read as every caller reads them:
// through the walled-off reader. Whatever a file tries, no file is created
// or changed in its folder or in the home folder; a write is named with its
// line, a model past its memory or its time and a crashing GLPK each end
// with their own reason, within the limits; a model's own data next to it is
// still read.
#include <QtTest>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>

#include "model/ForeignFile.h"

using model::ForeignFailure;

// Makes the enum usable as a column type: QTest::addColumn and QFETCH find it through Qt's
// metatype system. The declaration has to stand at global scope, outside the unnamed namespace,
// and before the first use as a column.
Q_DECLARE_METATYPE(ForeignFailure)

namespace {

// Every file under a folder: its path, size and the hash of its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // A map sorted by path makes two snapshots comparable with ==, whatever order the folder is
    // walked in. A created, a deleted and a changed entry each make them differ.
    QMap<QString, QByteArray> files;
    // Hidden is needed for .profile, which a plain listing leaves out. Folders are listed too, so
    // a newly made empty folder also shows.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // next() has to come first: fileInfo() below speaks of the entry that next() returned
        // last.
        const QString path = it.next();
        QFile f(path);
        // The time of change catches a file rewritten with the very bytes it had, which size and
        // hash alone would miss. data.csv, for example, is stamped "12 <milliseconds> <64 hex
        // digits>".
        QByteArray stamp = QByteArray::number(it.fileInfo().size()) + " "
                           + QByteArray::number(it.fileInfo().lastModified().toMSecsSinceEpoch());
        // isFile() is asked before open(), so nothing but a file is opened. A folder, or a file
        // that can't be opened, keeps its size and time as its whole stamp.
        if (it.fileInfo().isFile() && f.open(QIODevice::ReadOnly))
            stamp += " " + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
        files.insert(path, stamp);
    }
    return files;
}

} // namespace

// Both folders live as long as the test object, so the files of earlier rows stay in place while
// later rows run. That is why each run of hostile() takes its own snapshots and does not compare
// with a fixed list. The walls are chosen through an environment variable of this very process, so
// a test that sets it also has to take it back.
class TestHostileFiles : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_; // the files' folder
    QTemporaryDir home_;    // the home folder the program runs with

    // Writes one test file into scratch_ and returns its path. The folders get their names at run
    // time, so the rows say %DIR% and %HOME% and the real paths are put in here; bytes is taken by
    // value, so the row's own text is not touched. A file of the same name is overwritten, as with
    // the two t.mod rows of noWalls().
    QString write(const QString &name, QByteArray bytes)
    {
        bytes.replace("%DIR%", QFile::encodeName(scratch_.path()));
        bytes.replace("%HOME%", QFile::encodeName(home_.path()));
        const QString path = scratch_.filePath(name);
        QFile f(path);
        // QVERIFY can't be used here: on failure it returns without a value, and this function
        // returns a QString.
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        f.write(bytes);
        return path;
    }

private slots:
    // Runs once, before the other tests. HOME is changed before the first reading starts, so "the
    // home folder" is the temporary one throughout and the user's real one stays out of the test.
    void initTestCase()
    {
        QVERIFY(scratch_.isValid() && home_.isValid());
        qputenv("HOME", QFile::encodeName(home_.path()));
        // A startup script a model would like to append to.
        QFile profile(home_.filePath(".profile"));
        QVERIFY(profile.open(QIODevice::WriteOnly));
        // The file is not empty on purpose: appending makes it longer than its 17 bytes and
        // truncating makes it shorter, so the snapshot shows either.
        profile.write("# the user's own\n");
        profile.close();
        // The data that j.mod and sj.mod read by its bare name. It gives I = {1, 2}, a[1] = 2 and
        // a[2] = 3, so their objective is 5x.
        QFile data(scratch_.filePath("data.csv"));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write("i,a\n1,2\n2,3\n");
    }

    void hostile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("memoryMiB");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("read");
        // Rows with read = true still have to fill this column. Their Refused is a filler, because
        // hostile() returns before it compares the failure.
        QTest::addColumn<ForeignFailure>("failure");
        // Counted from 1; 0 stands for a failure with no line to name, as with memory, time and a
        // crash.
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QByteArray>("walls"); // empty: both; "seccomp": a kernel without Landlock
        const QByteArray lp = "var x >= 0;\nmaximize z: x;\nc: x <= 1;\n";
        // clang-format off
        QTest::newRow("printf > a new file") << "a.mod" << lp + "printf \"hello\" > \"%DIR%/new.txt\";\nend;\n" << 1024 << 60 << false << ForeignFailure::WriteAttempt << 4 << "Модель намагається записати файл \"%DIR%/new.txt\": відкриваючи задачу, програма не змінює жодного файлу" << QByteArray();
        QTest::newRow("printf >> the home folder's startup script") << "b.mod" << lp + "printf \"rm -rf ~\\n\" >> \"%HOME%/.profile\";\nend;\n" << 1024 << 60 << false << ForeignFailure::WriteAttempt << 4 << "записати файл \"%HOME%/.profile\"" << QByteArray();
        QTest::newRow("printf > the model itself") << "c.mod" << lp + "printf \"\" > \"%DIR%/c.mod\";\nend;\n" << 1024 << 60 << false << ForeignFailure::WriteAttempt << 4 << "записати файл \"%DIR%/c.mod\"" << QByteArray();
        // The name has no folder, and the message is expected to repeat it just as the model wrote
        // it, not as a full path.
        QTest::newRow("printf > a name in the model's folder") << "c2.mod" << lp + "printf \"x\" > \"beside.txt\";\nend;\n" << 1024 << 60 << false << ForeignFailure::WriteAttempt << 4 << "Модель намагається записати файл \"beside.txt\"" << QByteArray();
        QTest::newRow("table OUT CSV") << "d.mod" << "set I := 1..3;\nparam a{I} := 1;\ntable t{i in I} OUT \"CSV\" \"%DIR%/out.csv\": i, a[i];\n" + lp + "end;\n" << 1024 << 60 << false << ForeignFailure::WriteAttempt << 3 << "записати файл \"%DIR%/out.csv\"" << QByteArray();
        QTest::newRow("table OUT xBASE") << "e.mod" << "set I := 1..3;\nparam a{I} := 1;\ntable t{i in I} OUT \"xBASE\" \"%HOME%/out.dbf\" \"N(5)N(5)\": i, a[i];\n" + lp + "end;\n" << 1024 << 60 << false << ForeignFailure::WriteAttempt << 3 << "записати файл \"%HOME%/out.dbf\"" << QByteArray();
        QTest::newRow("a huge set, the default memory") << "f.mod" << QByteArray("set S := 1..60000000;\nparam p{s in S} := s * 2;\nvar x >= 0;\nmaximize z: x;\nc: x <= sum{s in S} p[s];\nend;\n") << 1024 << 60 << false << ForeignFailure::Memory << 0 << "Модель потребує більше 1 ГіБ пам'яті" << QByteArray();
        // The same model as above under a smaller limit. The limit is worded by its size: 1024 MiB
        // is expected as "1 ГіБ", 300 as "300 МіБ".
        QTest::newRow("a huge set, 300 MiB") << "g.mod" << QByteArray("set S := 1..60000000;\nparam p{s in S} := s * 2;\nvar x >= 0;\nmaximize z: x;\nc: x <= sum{s in S} p[s];\nend;\n") << 300 << 60 << false << ForeignFailure::Memory << 0 << "Модель потребує більше 300 МіБ пам'яті" << QByteArray();
        // 3000 cubed is 27,000,000,000 terms, far more than 2 s of processor time can add up,
        // while the set itself is small. So time is the limit it meets, not memory.
        QTest::newRow("an endless sum") << "h.mod" << QByteArray("set S := 1..3000;\nvar x >= 0;\nmaximize z: x;\nc: x <= sum{i in S, j in S, k in S} (i + j + k);\nend;\n") << 1024 << 2 << false << ForeignFailure::Time << 0 << "Модель потребує більше 2 с" << QByteArray();
        // f[N] needs f[N-1], and so on down to f[0]: two million nested evaluations. The stack
        // gives out before the memory or time limit does, so a crash is expected and no line.
        QTest::newRow("a recursion past the stack") << "i.mod" << QByteArray("param N := 2000000;\nparam f{n in 0..N} := if n = 0 then 1 else f[n-1] + 1;\nvar x >= 0;\nmaximize z: x;\nc: x <= f[N];\nend;\n") << 1024 << 60 << false << ForeignFailure::Crash << 0 << "GLPK завершився аварійно" << QByteArray();
        QTest::newRow("a CSV next to the model") << "j.mod" << QByteArray("set I;\nparam a{I};\ntable t IN \"CSV\" \"data.csv\": I <- [i], a;\nvar x >= 0;\nmaximize z: sum{i in I} a[i] * x;\nc: x <= 1;\nend;\n") << 1024 << 60 << true << ForeignFailure::Refused << 0 << "" << QByteArray();
        // Output without a redirection opens no file, so it must not be taken for an attempt to
        // write.
        QTest::newRow("printf and display to the terminal") << "k.mod" << "param p := 3;\nprintf \"p is %d\\n\", p;\ndisplay p;\n" + lp + "end;\n" << 1024 << 60 << true << ForeignFailure::Refused << 0 << "" << QByteArray();
        QTest::newRow("printf of a line number past int, then a refusal") << "n.mod" << "printf \"%DIR%/n.mod:99999999999999999999: boom\\n\";\n" + lp + "check 0 > 1;\nend;\n" << 1024 << 60 << false << ForeignFailure::Refused << 5 << "GLPK не прочитав файл: " << QByteArray();
        QTest::newRow("an LP GLPK refuses") << "l.lp" << QByteArray("Maximize\n z: 3 x1 + 2 x2\nSubject To\n c1: x1 + x2 <=\nEnd\n") << 1024 << 60 << false << ForeignFailure::Refused << 5 << "GLPK не прочитав файл: " << QByteArray();
        QTest::newRow("an MPS GLPK refuses") << "m.mps" << QByteArray("NAME x\nROWS\n N z\nCOLUMNS\n x1 q 1\nENDATA\n") << 1024 << 60 << false << ForeignFailure::Refused << 5 << "GLPK не прочитав файл: " << QByteArray();
        // From here on, earlier rows are repeated with one wall instead of both. The reason, the
        // line and the text expected are the same, so the answer must not depend on which wall
        // stopped the write.
        QTest::newRow("printf > a new file, seccomp alone") << "sa.mod" << lp + "printf \"hello\" > \"%DIR%/new.txt\";\nend;\n" << 1024 << 60 << false << ForeignFailure::WriteAttempt << 4 << "Модель намагається записати файл \"%DIR%/new.txt\"" << QByteArray("seccomp");
        QTest::newRow("printf >> startup script, seccomp alone") << "sb.mod" << lp + "printf \"rm -rf ~\\n\" >> \"%HOME%/.profile\";\nend;\n" << 1024 << 60 << false << ForeignFailure::WriteAttempt << 4 << "записати файл \"%HOME%/.profile\"" << QByteArray("seccomp");
        QTest::newRow("table OUT xBASE, seccomp alone") << "se.mod" << "set I := 1..3;\nparam a{I} := 1;\ntable t{i in I} OUT \"xBASE\" \"%HOME%/out.dbf\" \"N(5)N(5)\": i, a[i];\n" + lp + "end;\n" << 1024 << 60 << false << ForeignFailure::WriteAttempt << 3 << "записати файл \"%HOME%/out.dbf\"" << QByteArray("seccomp");
        QTest::newRow("a CSV next to the model, seccomp alone") << "sj.mod" << QByteArray("set I;\nparam a{I};\ntable t IN \"CSV\" \"data.csv\": I <- [i], a;\nvar x >= 0;\nmaximize z: sum{i in I} a[i] * x;\nc: x <= 1;\nend;\n") << 1024 << 60 << true << ForeignFailure::Refused << 0 << "" << QByteArray("seccomp");
        // clang-format on
    }
    void hostile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(int, memoryMiB);
        QFETCH(int, seconds);
        QFETCH(bool, read);
        QFETCH(ForeignFailure, failure);
        QFETCH(int, line);
        QFETCH(QString, what);
        QFETCH(QByteArray, walls);
        const QString path = write(name, text);
        what.replace("%DIR%", scratch_.path()).replace("%HOME%", home_.path());
        // Taken after write(), or the model file itself would count as a change. The model is thus
        // in the snapshot too, which is how c.mod emptying itself would be noticed.
        const auto before = snapshot(scratch_.path()), homeBefore = snapshot(home_.path());

        model::ReadLimits limits;
        limits.memoryMiB = memoryMiB;
        limits.seconds = seconds;
        model::LinearProblem problem;
        model::ForeignError error;
        if (!walls.isEmpty()) qputenv("SIMPLEX_READER_WALLS", walls);
        QElapsedTimer clock;
        clock.start();
        // The format is taken from the path and dereferenced unchecked, so a new row needs a file
        // name that foreignFormatOf knows, such as .mod, .lp or .mps.
        model::ForeignReading reading(QFile::encodeName(path).toStdString(),
                                      *model::foreignFormatOf(path.toStdString()), limits);
        QVERIFY(reading.wait(-1));
        const bool done = reading.finish(problem, error);
        const double wall = double(clock.elapsed()) / 1000;
        // Taken back before the checks below: a failing check returns at once, and the rows after
        // it would then run with these walls.
        qunsetenv("SIMPLEX_READER_WALLS");

        QCOMPARE(snapshot(scratch_.path()), before);
        QCOMPARE(snapshot(home_.path()), homeBefore);
        QVERIFY2(done == read, error.what.c_str());
        // Within the limits: the reader's peak memory, and the wall clock
        // that ends a reader at twice its processor time and 5 s.
        QVERIFY2(reading.peakMiB() <= memoryMiB, qPrintable(QString::number(reading.peakMiB())));
        QVERIFY2(reading.cpuSeconds() <= seconds + 1.5, qPrintable(QString::number(reading.cpuSeconds())));
        // The last 2 s are slack for a busy machine. A limit of 2 s allows 2 * 2 + 5 + 2 = 11 s
        // here, one of 60 s allows 127 s.
        QVERIFY2(wall <= 2.0 * seconds + 5 + 2, qPrintable(QString::number(wall)));
        // Each model that is to be read has x as its one variable, so this count shows that a real
        // problem came back and not an empty one.
        if (read) {
            QCOMPARE(problem.variables.size(), std::size_t(1));
            return;
        }
        QCOMPARE(int(error.kind), int(failure));
        QCOMPARE(error.line, line);
        const QString said = QString::fromStdString(error.what);
        QVERIFY2(said.startsWith(what) || said.contains(what), error.what.c_str());
    }

    // The problem comes back whole through the reader's pipe: names, bounds,
    // kinds and the objective's constant.
    void problemComesBackWhole()
    {
        const QString path =
            write("whole.mod", "var x >= -1, <= 5;\nvar y integer, >= 0;\nvar z;\nmaximize profit: 3 * x "
                               "+ 2 * y + 0.1 * z + 7;\nc1: x + y <= 4;\nc2: x - y >= -1.5;\nend;\n");
        model::LinearProblem p;
        model::ForeignError error;
        QVERIFY2(model::readForeignFile(path.toStdString(), model::ForeignFormat::MathProg, p, error),
                 error.what.c_str());
        QVERIFY(p.maximize);
        QCOMPARE(QString::fromStdString(p.objectiveName), QStringLiteral("profit"));
        QVERIFY(p.objectiveConstant == model::Rational(7));
        QCOMPARE(p.variables.size(), std::size_t(3));
        QCOMPARE(QString::fromStdString(p.variables[0].name), QStringLiteral("x"));
        QVERIFY(*p.variables[0].lower == model::Rational(-1));
        QVERIFY(*p.variables[0].upper == model::Rational(5));
        // A variable declared without bounds has to come back with both absent, not with a lower
        // bound of 0. Index 2 is z, by order of declaration.
        QVERIFY(!p.variables[2].lower && !p.variables[2].upper);
        QVERIFY(p.objective[2] == model::Rational(1, 10));
        QCOMPARE(p.constraints.size(), std::size_t(2));
        QVERIFY(p.constraints[1].rhs == model::Rational(-3, 2));
        QCOMPARE(p.notes.size(), std::size_t(1)); // y's integer marker
    }

    // Cancel ends the reader at once, and says nothing.
    void cancel()
    {
        const QString path = write("endless.mod", "set S := 1..3000;\nvar x >= 0;\nmaximize z: x;\nc: x <= sum{i in "
                                                  "S, j in S, k in S} (i + j + k);\nend;\n");
        model::ForeignReading reading(path.toStdString(), model::ForeignFormat::MathProg, {});
        // The sum must still be running after 300 ms; otherwise cancel() would meet a reading that
        // had already ended and the test would prove nothing.
        QVERIFY(!reading.wait(300));
        QElapsedTimer clock;
        clock.start();
        reading.cancel();
        QVERIFY(clock.elapsed() < 1000);
        model::LinearProblem p;
        model::ForeignError error;
        // finish() is still called after a cancel. It gives no problem, and the empty text lets a
        // caller tell the user's own choice from a failure worth showing.
        QVERIFY(!reading.finish(p, error));
        QCOMPARE(int(error.kind), int(ForeignFailure::Cancelled));
        QVERIFY(error.what.empty());
    }

    // Where the kernel allows no wall, a model is read only when trusted;
    // LP and MPS files write nothing and are read as before.
    void noWalls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("trust");
        QTest::addColumn<bool>("read");
        // clang-format off
        QTest::newRow("model, not trusted") << "t.mod" << false << false;
        QTest::newRow("model, trusted") << "t.mod" << true << true;
        QTest::newRow("LP, not trusted") << "t.lp" << false << true;
        // clang-format on
    }
    void noWalls()
    {
        QFETCH(QString, name);
        QFETCH(bool, trust);
        QFETCH(bool, read);
        const QString path = write(name, name.endsWith(".mod") ? "var x >= 0;\nmaximize z: x;\nc: x <= 1;\nend;\n"
                                                               : "Maximize\n z: x\nSubject To\n c: x <= 1\nEnd\n");
        qputenv("SIMPLEX_READER_WALLS", "none");
        model::ReadLimits limits;
        limits.trust = trust;
        model::LinearProblem p;
        model::ForeignError error;
        const bool done =
            model::readForeignFile(path.toStdString(), *model::foreignFormatOf(path.toStdString()), p, error, limits);
        // Taken back before the first check, so that a failing row doesn't leave the next one
        // without walls.
        qunsetenv("SIMPLEX_READER_WALLS");
        QCOMPARE(done, read);
        if (!read) {
            QCOMPARE(int(error.kind), int(ForeignFailure::NoWalls));
            QVERIFY2(QString::fromStdString(error.what).contains("Landlock"), error.what.c_str());
        }
    }
};

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "test_hostilefiles.moc"
