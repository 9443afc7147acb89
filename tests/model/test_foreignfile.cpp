// Problems from other programs, read by GLPK into the natural form: the
// same problem as CPLEX LP, free and fixed MPS and MathProg gives the same
// exact problem; bounds, free and double-bounded rows and integer markers
// as they should be; a refused file names its line, and GLPK prints nothing.
#include <QtTest>

#include <cstdio>
#include <unistd.h>

#include "Describe.h"
#include "model/EqualityForm.h"
#include "model/ExactNumber.h"
#include "model/ForeignFile.h"
#include "model/NaturalText.h"
#include "model/ProblemText.h"

using model::LinearProblem;

namespace {

// As in the text's tests, without the rows' names (GLPK's own), with the notes.
std::string describe(const LinearProblem &p) { return testing::describe(p, {false, true}); }

} // namespace

// All tests write into one temporary folder, which is removed together with this object.
class TestForeignFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Opening for writing empties an older file, so a name used by two tests, such as d.mod, holds
    // just the latest bytes. The file is closed when f goes out of scope on return, so its
    // contents are on disk before GLPK opens it.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        f.write(bytes);
        return path;
    }

private slots:
    void formats_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        // One expected text serves four formats. The limit on x2 must stay a bound of the variable
        // and not turn into a row, and 0.1 must arrive as exactly 1/10.
        const QString same =
            "min z = 3x1 2x2 1/10x3 | 1x1 1x2 <= 4 | 1x1 -1x2 >= 1 | 1x2 1x3 = 5/2 | x1[0,] x2[0,7/2] x3[,]";
        // clang-format off
        QTest::newRow("CPLEX LP") << "a.lp" << QByteArray("Minimize\n z: 3 x1 + 2 x2 + 0.1 x3\nSubject To\n c1: x1 + x2 <= 4\n c2: x1 - x2 >= 1\n c3: x2 + x3 = 2.5\nBounds\n x2 <= 3.5\n x3 free\nEnd\n") << same;
        // MPS names no goal here, so the N row is minimized. The UP bound sets just the upper end
        // and x2 keeps its default lower bound of 0, while FR removes both ends.
        QTest::newRow("free MPS") << "b.mps" << QByteArray("NAME test\nROWS\n N z\n L c1\n G c2\n E c3\nCOLUMNS\n x1 z 3 c1 1\n x1 c2 1\n x2 z 2 c1 1\n x2 c2 -1 c3 1\n x3 z 0.1 c3 1\nRHS\n RHS c1 4 c2 1\n RHS c3 2.5\nBOUNDS\n UP BND x2 3.5\n FR BND x3\nENDATA\n") << same;
        // The extension does not tell fixed columns from free ones, so the reader has to accept
        // both layouts under one format. The capitals also check that the case of the extension
        // does not matter.
        QTest::newRow("fixed MPS, a name with a blank") << "c.MPS" << QByteArray("NAME          test\nROWS\n N  z\n L  c1\n G  c2\n E  c3\nCOLUMNS\n    x1        z                 3.   c1                1.\n    x1        c2                1.\n    x2        z                 2.   c1                1.\n    x2        c2               -1.   c3                1.\n    x3        z                0.1   c3                1.\nRHS\n    RHS       c1                4.   c2                1.\n    RHS       c3               2.5\nBOUNDS\n UP BND       x2               3.5\n FR BND       x3\nENDATA\n") << same;
        // In MathProg a variable without bounds is free, so x3 needs no declaration of it, whereas
        // x1 and x2 state their zero. The costs come from the data section through the sum over J.
        QTest::newRow("MathProg with data") << "d.mod" << QByteArray("set J;\nparam c{J};\nvar x1 >= 0;\nvar x2 >= 0, <= 3.5;\nvar x3;\nminimize z: sum{j in J} c[j] * (if j = 1 then x1 else if j = 2 then x2 else x3);\nc1: x1 + x2 <= 4;\nc2: x1 - x2 >= 1;\nc3: x2 + x3 = 2.5;\ndata;\nset J := 1 2 3;\nparam c := 1 3 2 2 3 0.1;\nend;\n") << same;
        // A row with two limits becomes two constraints with the same coefficients, >= 1 first and
        // then <= 8. The fixed y stays a variable with equal bounds, and 7 becomes the objective's
        // constant.
        QTest::newRow("double-bounded row, fixed column, constant") << "e.mod" << QByteArray("var x >= -1, <= 5;\nvar y = 2;\nminimize cost: x + y + 7;\nr: 1 <= x + 2 * y <= 8;\nend;\n") << "min cost = 1x 1y 7 | 1x 2y >= 1 | 1x 2y <= 8 | x[-1,5] y[2,2]";
        // Dropping the integer condition leaves the rest alone: y keeps the bounds 0 and 1 that
        // Binary implies. Both names go into a single note.
        QTest::newRow("integer markers noted") << "f.lp" << QByteArray("Maximize\n obj: x + y\nSubject To\n c: x + y <= 3.5\nGeneral\n x\nBinary\n y\nEnd\n") << "max obj = 1x 1y | 1x 1y <= 7/2 | x[0,] y[0,1] | Умову цілочисельності змінних x, y не враховано: розв'язується задача без неї";
        // clang-format on
    }
    void formats()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const std::string path = write(name, bytes).toStdString();
        const auto format = model::foreignFormatOf(path);
        // The format is dereferenced below, so an unknown extension has to end the test here.
        QVERIFY(format.has_value());
        LinearProblem p;
        model::ForeignError error;
        QVERIFY2(model::readForeignFile(path, *format, p, error), error.what.c_str());
        // Notes are part of this comparison, so an unexpected one fails the formats that should
        // give none.
        QCOMPARE(QString::fromStdString(describe(p)), problem);

        // The problem editor's text of it reads back as the same problem.
        const std::optional<std::string> text = model::naturalText(p);
        QVERIFY(text.has_value());
        LinearProblem back;
        model::TextError textError;
        QVERIFY2(model::readProblemText(*text, back, textError), text->c_str());
        // Row names and notes are left out on both sides: the rows may carry GLPK's own names, and
        // the note about integers has no place in the text read back.
        QCOMPARE(QString::fromStdString(testing::describe(back, {false, false})),
                 QString::fromStdString(testing::describe(p, {false, false})));
    }

    // No text where the editor could not read it back: MathProg's indexed
    // names; a name read as an exponent is written with its "*".
    void naturalTextOnlyWhereItReadsBack()
    {
        LinearProblem p;
        model::ForeignError error;
        const std::string indexed =
            write("n.mod", "var x{1..2} >= 0;\nmaximize z: x[1] + x[2];\nc: x[1] + 2 * x[2] <= 4;\nend;\n")
                .toStdString();
        // GLPK itself must accept the indexed names, so that the missing text below can come only
        // from naturalText.
        QVERIFY(model::readForeignFile(indexed, model::ForeignFormat::MathProg, p, error));
        QVERIFY(!model::naturalText(p).has_value());
        const std::string e =
            write("e.lp", "Maximize\n z: 2 e1 + 3 x\nSubject To\n c: e1 + 0.5 x <= 4\nEnd\n").toStdString();
        // The same problem object is filled a second time; the text expected below has nothing of
        // the first problem in it.
        QVERIFY(model::readForeignFile(e, model::ForeignFormat::Lp, p, error));
        // Written without the sign, 2e1 would read as the number 20. The text uses a decimal comma
        // and leaves out the default bounds x >= 0.
        QCOMPARE(model::naturalText(p).value_or(""), std::string("max z = 2*e1 + 3x\nc: e1 + 0,5x <= 4\n"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        // A part of the message is enough: the explanation in Ukrainian, then GLPK's own words in
        // brackets.
        QTest::addColumn<QString>("what");
        // clang-format off
        QTest::newRow("LP, no right side") << "g.lp" << QByteArray("Maximize\n z: 3 x1 + 2 x2\nSubject To\n c1: x1 + x2 <=\nEnd\n") << 5 << "GLPK не прочитав файл: пропущено праву частину обмеження (GLPK: missing right-hand side)";
        QTest::newRow("LP, no sense") << "s.lp" << QByteArray("Maximize\n z: x1\nSubject To\n c1: x1 + x2 4\nEnd\n") << 4 << "пропущено знак порівняння (<=, >= або =) (GLPK: missing constraint sense)";
        QTest::newRow("LP, no variable name") << "v.lp" << QByteArray("Maximize\n z: x1\nSubject To\n c1: x1 + <= 4\nEnd\n") << 4 << "пропущено ім'я змінної (GLPK: missing variable name)";
        QTest::newRow("LP, a row twice") << "t.lp" << QByteArray("Maximize\n z: x1\nSubject To\n c1: x1 <= 4\n c1: x1 <= 5\nEnd\n") << 5 << "обмеження 'c1' означено двічі (GLPK: constraint 'c1' multiply defined)";
        QTest::newRow("LP, no goal") << "o.lp" << QByteArray("z: x1\nEnd\n") << 1 << "файл не починається словом «Minimize» чи «Maximize» (GLPK: 'minimize' or 'maximize' keyword missing)";
        QTest::newRow("MPS without ROWS") << "h.mps" << QByteArray("NAME x\nCOLUMNS\n x1 z 1\nENDATA\n") << 2 << "GLPK не прочитав файл: пропущено розділ ROWS (GLPK: missing ROWS indicator record)";
        QTest::newRow("MPS, an unknown row") << "r.mps" << QByteArray("NAME x\nROWS\n N z\nCOLUMNS\n x1 q 1\nENDATA\n") << 5 << "рядка 'q' немає в розділі ROWS (GLPK: row 'q' not found)";
        QTest::newRow("MPS, not a number") << "n.mps" << QByteArray("NAME P\nROWS\n N z\n L c1\nCOLUMNS\n x1 z abc c1 2\nRHS\n RHS c1 7\nENDATA\n") << 6 << "'abc' — не число (GLPK: cannot convert 'abc' to floating-point number)";
        QTest::newRow("MathProg undefined name") << "i.mod" << QByteArray("var x >= 0;\nmaximize z: x + y;\ns.t. c: x <= 1;\nend;\n") << 2 << "ім'я y не означено (GLPK: y not defined)";
        // The expected part ends at the heading of the context, as the excerpt that follows it is
        // not compared.
        QTest::newRow("MathProg syntax error") << "j.mod" << QByteArray("var x >= 0;\nmaximize z: x\ns.t. c: x <= 1;\nend;\n") << 3 << "синтаксична помилка (objective statement) (GLPK: syntax error in objective statement)\nКонтекст:";
        QTest::newRow("MathProg, a name missing") << "k.mod" << QByteArray("var x >= 0;\nmaximize z: x;\ns.t. : x <= 1;\nend;\n") << 3 << "пропущено ім'я (GLPK: symbolic name missing where expected)";
        QTest::newRow("MathProg, a stray character") << "l.mod" << QByteArray("var x >= 0;\nmaximize z: x;\ns.t. c: x <= 1 @;\nend;\n") << 3 << "недозволений символ @ (GLPK: character @ not allowed)";
        QTest::newRow("MathProg, declared twice") << "d.mod" << QByteArray("var x >= 0;\nvar x;\nmaximize z: x;\ns.t. c: x <= 1;\nend;\n") << 2 << "ім'я x оголошено двічі (GLPK: x multiply declared)";
        // Empty bytes tell refusals() to leave the file unwritten. The system's reason is not
        // spelled out here; the length check at the end of that test covers it.
        QTest::newRow("missing file") << "nowhere.lp" << QByteArray() << 0 << "GLPK не прочитав файл: ";
        // clang-format on
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, what);
        const std::string path = bytes.isEmpty() ? dir_.filePath(name).toStdString() : write(name, bytes).toStdString();
        LinearProblem p;
        model::ForeignError error;
        // GLPK's words go to the box, not to the terminal.
        std::fflush(stdout);
        // The copy keeps the real standard output so that it can be put back. The buffer was
        // flushed just before, or the test's own earlier lines would land in the sink and count as
        // GLPK's.
        const int saved = dup(1);
        QTemporaryFile sink;
        QVERIFY(sink.open());
        // Replacing descriptor 1 itself catches C library output as well as that of a child
        // process inheriting it, which swapping a C++ stream would miss.
        dup2(sink.handle(), 1);
        // Every name in the table ends in a known extension, so the format can be dereferenced
        // unchecked; a new row must keep to that.
        const bool read = model::readForeignFile(path, *model::foreignFormatOf(path), p, error);
        std::fflush(stdout);
        // Output comes back before any result is checked, since a failing QVERIFY leaves the
        // function at once and later reports would vanish into the sink. The flush above comes
        // first so that buffered words are counted in the sink.
        dup2(saved, 1);
        ::close(saved);
        QVERIFY(!read);
        QCOMPARE(sink.size(), 0);
        QCOMPARE(error.line, line);
        QVERIFY2(QString::fromStdString(error.what).contains(what), error.what.c_str());
        // Something must follow the general opening. For the missing file, whose expected part is
        // that opening alone, this is what demands a reason.
        QVERIFY(QString::fromStdString(error.what).size() > QString("GLPK не прочитав файл: ").size());
    }

    // Every value comes back from the reader process as GLPK read it, bit
    // for bit, though GLPK's plain format writes 15 digits (a fuzzer's find).
    void everyDigitComesBack()
    {
        const std::string path =
            write("digits.lp",
                  "Maximize\n obj: 0.30000000000000004 x + 3 y\nSubject To\n c: x + "
                  "0.1000000000000000055511151231257827 y <= "
                  "3.57777777777777777777777777777777777777777777\nBounds\n x <= 2.0000000000000004\nEnd\n")
                .toStdString();
        LinearProblem p;
        model::ForeignError error;
        QVERIFY2(model::readForeignFile(path, model::ForeignFormat::Lp, p, error), error.what.c_str());
        // Fifteen digits would turn 0.30000000000000004 into 0.3, a different double and so a
        // different fraction. Both sides use fromDouble, so they agree only if the same double
        // came back.
        QVERIFY(p.objective[0] == model::fromDouble(0.30000000000000004));
        // The long decimal rounds to the same double as 0.1, so the coefficient is one tenth.
        QVERIFY(p.constraints[0].coefficients[1] == model::fromDouble(0.1000000000000000055511151231257827));
        QVERIFY(p.constraints[0].rhs == model::fromDouble(3.57777777777777777777777777777777777777777777));
        // This is the next double after 2; cut to fifteen digits it would be plain 2.
        QVERIFY(*p.variables[0].upper == model::fromDouble(2.0000000000000004));
    }

    // Too big for the grid: refused by its size before anything dense is
    // made of it.
    void tooBig()
    {
        // Each of the 150 rows adds a variable of its own to the shared x0, which makes 151, and
        // each >= row adds a surplus: 151 + 150 = 301 columns.
        QByteArray lp = "Minimize\n z: x0\nSubject To\n";
        for (int i = 1; i <= 150; ++i)
            lp += " r" + QByteArray::number(i) + ": x" + QByteArray::number(i) + " + x0 >= 1\n";
        lp += "End\n";
        const std::string path = write("big.lp", lp).toStdString();
        LinearProblem p;
        model::ForeignError error;
        QVERIFY(!model::readForeignFile(path, model::ForeignFormat::Lp, p, error));
        // The sizes named are those after the conversion to equations, with the surpluses counted,
        // not those of the file.
        QVERIFY2(QString::fromStdString(error.what).contains("150 рівнянь і 301 змінних"), error.what.c_str());
    }

    void extensions_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("format"); // -1 none
        // clang-format off
        QTest::newRow("lp") << "/a/b.lp" << int(model::ForeignFormat::Lp);
        QTest::newRow("MPS in capitals") << "B.MPS" << int(model::ForeignFormat::Mps);
        // Only what follows the last dot counts.
        QTest::newRow("mod") << "x.y.mod" << int(model::ForeignFormat::MathProg);
        QTest::newRow("simplex") << "a.simplex" << -1;
        // The dot belongs to the folder, and the file itself has no extension.
        QTest::newRow("dot in a folder") << "/a.lp/b" << -1;
        // A bare name equal to an extension is not one without its dot.
        QTest::newRow("no extension") << "lp" << -1;
        // clang-format on
    }
    void extensions()
    {
        QFETCH(QString, path);
        QFETCH(int, format);
        const auto f = model::foreignFormatOf(path.toStdString());
        QCOMPARE(f ? int(*f) : -1, format);
    }
};

QTEST_GUILESS_MAIN(TestForeignFile)
#include "test_foreignfile.moc"
