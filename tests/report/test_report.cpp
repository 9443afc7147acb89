// Tables as clipboard text and the report's documents, without Qt's GUI.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "report/Report.h"
#include "report/TextTable.h"

using report::TextTable;

// Checks the conversions of a table to and from text (delimited, HTML, CSV, LaTeX) and the report
// documents built from such tables. Most document tests build a report with sample(), whose value
// cells spell out their block, row and column, turn it into a string and then search that string
// for known cells, titles and escapes. The splitting of wide tables is checked on bare widths and
// on a real table, and the order of the parts by a document that only records what it is given.
// One test hands the LaTeX to an installed pdflatex. Each test builds its own data, so they share
// no state.
Q_DECLARE_METATYPE(TextTable)

namespace {

// Flattens a table to one line so that a data row can state its expectation as a string: cells are
// joined by "|" and rows by "/". Two rows of two cells give "1|2/3|4". An empty table gives an
// empty string, and so does a single row holding one empty cell.
QString shown(const TextTable &t)
{
    QStringList rows;
    for (const auto &row : t) {
        QStringList cells;
        for (const auto &c : row)
            cells << QString::fromStdString(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('/'));
}

// A problem of size m x n whose cells carry their address and, in places,
// every character LaTeX and HTML treat specially.
report::Report sample(int m, int n, int blocks)
{
    // The tag is the block's number: 0 for the source table, k + 1 for step k. A table has m + 2
    // rows, the heading and the L(x) row included, and n + 2 columns, the labels and b included.
    auto table = [&](int tag) {
        TextTable t;
        report::Row head{""};
        for (int c = 1; c <= n; ++c)
            head.push_back("X" + std::to_string(c));
        head.push_back("b");
        t.push_back(head);
        // The first label carries "&" and "_" in place of a plain X1, so every block tests
        // escaping. The last row, r = m + 1, is labelled L(x).
        for (int r = 1; r <= m + 1; ++r) {
            report::Row row{r == 1 ? "X1 & _1" : r <= m ? "X" + std::to_string(r) : "L(x)"};
            // A value reads "tag,row*1000+column", so row 2, column 3 of step 0 is "1,2003". It is
            // unique in the report while there are fewer than 1000 value columns, which is what
            // lets the tests count occurrences.
            for (int c = 1; c <= n + 1; ++c)
                row.push_back(std::to_string(tag) + "," + std::to_string(r * 1000 + c));
            t.push_back(row);
        }
        return t;
    };
    report::Report rep;
    // The title holds the characters LaTeX reserves together with "<", ">" and "&" for HTML, but
    // no ";" or quote, so CSV leaves it unquoted.
    rep.title = "Звіт & <задача> #1_a {b} 50% $~^\\";
    rep.facts = {{"Кількість рівнянь m", std::to_string(m)}, {"Шукати", "мінімум"}};
    rep.source = {"Вихідна симплекс-таблиця", table(0)};
    rep.stepsTitle = "Результати пошуку";
    for (int k = 0; k < blocks; ++k)
        rep.steps.push_back({"Крок " + std::to_string(k) + ":", table(k + 1)});
    rep.outcomeTitle = "Підсумок";
    // The "\r" parts two lines of the outcome. The first ends in ";" and the second holds quotes,
    // so CSV must quote both, and HTML must turn the break into a tag.
    rep.outcome = "Успіх: рядок 1;\r\"рівний\" -8";
    return rep;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending.
class TestReport : public QObject {
    Q_OBJECT

private slots:
    void parseDelimited_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("rows");

        // clang-format off
        QTest::newRow("tabs, a line end after the last row") << QByteArray("1\t2,5\n-3\t4\n") << "1|2,5/-3|4";
        // All three line ends count as one break each: CR LF must not give an empty row between
        // its two characters.
        QTest::newRow("CR LF and a lone CR") << QByteArray("1\t2\r\n3\t4\r5\t6") << "1|2/3|4/5|6";
        // The comma is not a separator, since it serves as the decimal sign: "1,5;2" is two cells.
        QTest::newRow("semicolons without a tab") << QByteArray("1,5;2\n3;4") << "1,5|2/3|4";
        // A single tab makes the tab the separator, and the semicolon then stays inside its cell.
        QTest::newRow("a tab wins over semicolons") << QByteArray("a;b\tc") << "a;b|c";
        QTest::newRow("one cell a line") << QByteArray("1,5\n2\n3") << "1,5/2/3";
        // A separator at the start or end of a line still bounds an empty cell, so this one line
        // has three cells, while the line end after it adds no row.
        QTest::newRow("empty cells kept") << QByteArray("\t2\t\n") << "|2|";
        // An empty line between two others becomes a row of its own, which keeps the rows below it
        // in their places.
        QTest::newRow("empty lines inside kept") << QByteArray("1\n\n2") << "1//2";
        // Inside quotes the separator is plain text and a doubled quote stands for one quote. The
        // outer quotes are dropped.
        QTest::newRow("quoted cells") << QByteArray("\"1;5\";\"say \"\"x\"\"\";7") << "1;5|say \"x\"|7";
        QTest::newRow("nothing") << QByteArray("") << "";
        // clang-format on
    }
    void parseDelimited()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, rows);
        QCOMPARE(shown(report::parseDelimited(text.toStdString())), rows);
    }

    // What copy writes, paste reads back cell for cell.
    void tabSeparatedReadsBack()
    {
        // The table mixes what could be lost on the way: an empty first cell, an empty cell in the
        // middle, a decimal comma and an exponent. The text ends without a line break after the
        // last row.
        const TextTable t = {{"", "X1", "b"}, {"X3", "-2,5", "1E-5"}, {"L(x)", "", "0"}};
        QCOMPARE(report::toTabSeparated(t), std::string("\tX1\tb\nX3\t-2,5\t1E-5\nL(x)\t\t0"));
        QCOMPARE(report::parseDelimited(report::toTabSeparated(t)), t);
    }

    void htmlTable()
    {
        const TextTable t = {{"", "X1"}, {"a<b", "1&2"}};
        // The second argument is the number of heading rows: with 1 the first row goes into thead
        // as th cells, with 0 there is no thead at all.
        QCOMPARE(report::toHtmlTable(t, 1),
                 std::string("<table><thead><tr><th></th><th>X1</th></tr></thead>"
                             "<tbody><tr><td>a&lt;b</td><td>1&amp;2</td></tr></tbody></table>"));
        QCOMPARE(report::toHtmlTable({{"1"}}, 0), std::string("<table><tbody><tr><td>1</td></tr></tbody></table>"));
    }

    void columnGroups_data()
    {
        // The first width is that of the label column, which is repeated in every group and so
        // counts against each group's budget. The groups are given as inclusive ranges of the
        // columns after it, numbered from 1.
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<double>("budget");
        QTest::addColumn<QString>("groups");

        // clang-format off
        QTest::newRow("all fit") << QList<double>{10, 5, 5, 5} << 100.0 << "1-3";
        QTest::newRow("exactly the budget") << QList<double>{10, 5, 5, 5} << 25.0 << "1-3";
        // The labels and two columns take 10 + 5 + 5 = 20 of 21; a third would make 25, so a new
        // group starts at column 3.
        QTest::newRow("labels repeated in each group") << QList<double>{10, 5, 5, 5, 5} << 21.0 << "1-2 3-4";
        // The labels and the 50 wide column need 60, over the budget of 30. The column still gets
        // a group, alone, so no column is dropped, and the columns on its two sides are not joined
        // across it.
        QTest::newRow("a wide column alone") << QList<double>{10, 5, 50, 5} << 30.0 << "1-1 2-2 3-3";
        // With no column after the labels there is no group, not an empty one.
        QTest::newRow("labels only") << QList<double>{10} << 30.0 << "";
        // clang-format on
    }
    void columnGroups()
    {
        QFETCH(QList<double>, widths);
        QFETCH(double, budget);
        QFETCH(QString, groups);
        QStringList got;
        for (auto [a, b] : report::columnGroups(std::vector<double>(widths.begin(), widths.end()), budget))
            got << QStringLiteral("%1-%2").arg(a).arg(b);
        QCOMPARE(got.join(QLatin1Char(' ')), groups);
    }

    // Every value cell of every block lands in the document exactly once,
    // each table with its title row in <thead>; texts are escaped.
    void htmlHoldsEveryCellOnce()
    {
        const report::Report rep = sample(3, 30, 2);
        const QString html = QString::fromStdString(report::toHtml(rep));
        // Three tables (the source and two steps) of 4 rows by 31 columns, b being the 31st. The
        // td tags are part of the search, so a match is a whole cell.
        for (int k = 0; k <= 2; ++k)
            for (int r = 1; r <= 4; ++r)
                for (int c = 1; c <= 31; ++c) {
                    const QString cell = QStringLiteral("<td>%1,%2</td>").arg(k).arg(r * 1000 + c);
                    QCOMPARE(html.count(cell), 1);
                }
        QCOMPARE(html.count(QLatin1String("<table border")), 3);
        QCOMPARE(html.count(QLatin1String("<thead><tr><th></th><th>X1</th>")), 3);
        QCOMPARE(html.count(QLatin1String("<td>X1 &amp; _1</td>")), 3);
        QVERIFY(html.contains(QStringLiteral("<h3>Крок 1:</h3>")));
        QVERIFY(html.contains(QStringLiteral("Успіх: рядок 1;<br>&quot;рівний&quot; -8")));
        QVERIFY(html.contains(QStringLiteral("<title>Звіт &amp; &lt;задача&gt;")));
    }

    // The pieces of a block on a page: each fits with the labels, together
    // they cover every column once, in order.
    void columnGroupsOfTable()
    {
        const report::Report rep = sample(2, 30, 0);
        report::PageFit fit;
        // A width of one unit a character makes the split computable by hand, without any font.
        fit.textWidth = [](const std::string &t) { return double(t.size()); };
        fit.cellPadding = 2;
        fit.pageWidth = 40;
        const auto groups = report::columnGroupsOf(rep.source.table, fit);
        // Labels 9 wide ("X1 & _1" and the padding), every value 8: three a piece.
        QCOMPARE(groups.size(), std::size_t(11));
        // Each group must start right after the end of the one before, which rules out gaps and
        // overlaps. Ending at 32 shows that column 31, the last, was reached.
        int next = 1;
        for (const auto &g : groups) {
            QCOMPARE(g.first, next);
            next = g.second + 1;
        }
        QCOMPARE(next, 32);
        QCOMPARE(report::groupTitle(rep.source, groups[1]), std::string("Вихідна симплекс-таблиця (стовпці X4–X6)"));
    }

    // The lines under the last block come once each, escaped, after the
    // last block and before the outcome, in every document.
    void notesAfterTheBlocks_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("expected"); // the notes as each document writes them
        // clang-format off
        QTest::newRow("HTML") << "html" << QStringList{"<p>Розбіжність на кроці 0: 1/9 &amp; 2</p>", "<p>Ще розбіжностей: 3</p>"};
        QTest::newRow("CSV") << "csv" << QStringList{"\r\n\"Розбіжність; на кроці 0\"\r\n", "\r\nЩе розбіжностей: 3\r\n"};
        QTest::newRow("LaTeX") << "tex" << QStringList{"\nРозбіжність на кроці 0: 1/9 \\& 2\n", "\nЩе розбіжностей: 3\n"};
        // clang-format on
    }
    void notesAfterTheBlocks()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, expected);
        report::Report rep = sample(2, 4, 2);
        // The CSV note holds a ";" to force quoting, the other formats' note a "&" to force
        // escaping.
        rep.notes = {format == QLatin1String("csv") ? "Розбіжність; на кроці 0" : "Розбіжність на кроці 0: 1/9 & 2",
                     "Ще розбіжностей: 3"};
        const std::string doc = format == QLatin1String("html")  ? report::toHtml(rep)
                                : format == QLatin1String("csv") ? report::toCsv(rep)
                                                                 : report::toLatex(rep);
        const QString text = QString::fromStdString(doc);
        // The last value of the last table: tag 2, row 3 (m + 1), column 5 (n + 1). The notes must
        // come after it.
        const qsizetype lastBlock = text.lastIndexOf(QStringLiteral("2,3005"));
        const qsizetype outcome = text.lastIndexOf(QStringLiteral("Підсумок"));
        qsizetype at = lastBlock;
        // The position moves on with each note found, so the notes are also checked to keep their
        // own order. After the loop it is that of the last note, which must precede the outcome's
        // title.
        for (const QString &note : expected) {
            QCOMPARE(text.count(note), 1);
            QVERIFY2(text.indexOf(note) > at, qPrintable(note));
            at = text.indexOf(note);
        }
        QVERIFY(at < outcome);
        rep.notes.clear();
        QVERIFY(!QString::fromStdString(format == QLatin1String("html") ? report::toHtml(rep) : report::toCsv(rep))
                     .contains(QStringLiteral("Ще розбіжностей")));
    }

    // Every document is given the parts in one order; the outcome as the
    // box's lines, or the line said instead of none.
    void partsInOneOrder_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QStringList>("expected");
        const QStringList top{"title Звіт", "facts 2", "source Вихідна симплекс-таблиця"};
        const QStringList head = QStringList{
            "section Результати пошуку", "step Крок 0:", "step Крок 1:", "note Ще розбіжностей: 3", "section Підсумок"};
        // clang-format off
        QTest::newRow("the box's lines") << "Успіх\rрядок 2" << false
                                         << top + head + QStringList{"outcome Успіх|рядок 2", "end"};
        QTest::newRow("no outcome") << "" << false << top + head + QStringList{"outcome Розрахунку ще не було.", "end"};
        QTest::newRow("a picture: after the source table") << "Успіх" << true
            << top + QStringList{"picture Графічний метод"} + head + QStringList{"outcome Успіх", "end"};
        // clang-format on
    }
    void partsInOneOrder()
    {
        QFETCH(QString, outcome);
        QFETCH(bool, picture);
        QFETCH(QStringList, expected);
        // Stands in for a real document: it writes down each call as the part's name and its title
        // or text, so that the order of calls can be compared as one list. Facts are recorded by
        // their number, and the outcome's lines are joined by "|" to show how they were split.
        struct Recorder final : report::Document {
            QStringList parts;
            void add(const char *part, const std::string &text)
            {
                parts << QString::fromLatin1(part) + QLatin1Char(' ') + QString::fromStdString(text);
            }
            void title(const std::string &text) override { add("title", text); }
            void facts(const std::vector<std::pair<std::string, std::string>> &f) override
            {
                add("facts", std::to_string(f.size()));
            }
            void source(const report::Block &b) override { add("source", b.title); }
            void picture(const report::Picture &p) override { add("picture", p.title); }
            void section(const std::string &t) override { add("section", t); }
            void step(const report::Block &b) override { add("step", b.title); }
            void note(const std::string &line) override { add("note", line); }
            void outcome(const std::vector<std::string> &lines) override
            {
                QStringList l;
                for (const std::string &line : lines)
                    l << QString::fromStdString(line);
                parts << QStringLiteral("outcome ") + l.join(QLatin1Char('|'));
            }
            void end() override { parts << QStringLiteral("end"); }
        } recorder;
        report::Report rep = sample(2, 4, 2);
        rep.title = "Звіт";
        rep.notes = {"Ще розбіжностей: 3"};
        // An empty outcome makes writeParts pass on the noOutcome line instead.
        rep.outcome = outcome.toStdString();
        rep.noOutcome = "Розрахунку ще не було.";
        if (picture) rep.picture = report::Picture{"Графічний метод", "<svg/>", "iVBO", 8, 6};
        report::writeParts(rep, recorder);
        QCOMPARE(recorder.parts, expected);
    }

    void csvReadsBack()
    {
        const report::Report rep = sample(2, 4, 1);
        const std::string csv = report::toCsv(rep);
        // The file must open with the UTF-8 byte order mark, three bytes long, which is cut off
        // below so that the first line compares as the bare title.
        QVERIFY(csv.rfind("\xEF\xBB\xBF", 0) == 0);
        QStringList lines = QString::fromStdString(csv.substr(3)).split(QStringLiteral("\r\n"));
        // Titles: fields with ";" or quotes are quoted.
        QCOMPARE(lines.value(0), QString::fromStdString(rep.title));
        const int src = int(lines.indexOf(QStringLiteral("Вихідна симплекс-таблиця")));
        QVERIFY(src > 0);
        QCOMPARE(lines.value(src + 1), QStringLiteral(";X1;X2;X3;X4;b"));
        QCOMPARE(lines.value(src + 2), QStringLiteral("X1 & _1;0,1001;0,1002;0,1003;0,1004;0,1005"));
        // A block is its title, its heading, then its rows: with m = 2 the L(x) row is the third
        // row, four lines below the title.
        QCOMPARE(lines.value(src + 4), QStringLiteral("L(x);0,3001;0,3002;0,3003;0,3004;0,3005"));
        const int step = int(lines.indexOf(QStringLiteral("Крок 0:")));
        QVERIFY(step > src);
        QCOMPARE(lines.value(step + 2), QStringLiteral("X1 & _1;1,1001;1,1002;1,1003;1,1004;1,1005"));
        QVERIFY(lines.contains(QStringLiteral("\"Успіх: рядок 1;\"")));
        // The field is wrapped in quotes and each quote inside it is doubled, hence three at the
        // start.
        QVERIFY(lines.contains(QStringLiteral("\"\"\"рівний\"\" -8\"")));
    }

    // Every sign the program writes into a report (the analysis's, the
    // M-method's values, the free variable's x′ and x″, the special
    // characters) compiles with pdflatex, no glyph missing: a full-size
    // log, the analysis's lines as notes, the M-method's block.
    void latexCompilesWithEverySign()
    {
        const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
        // A missing pdflatex fails the test rather than skipping it.
        QVERIFY2(!pdflatex.isEmpty(), "pdflatex (Debian texlive-latex-recommended) is not installed");
        report::Report rep = sample(100, 101, 1);
        report::Block m{"Крок 1 (М-метод):",
                        {{"", "X1", "X2", "b"}, {"X1", "1", "−2M + 3", "1/3"}, {"W(x)", "−M", "0", "0"}}};
        rep.steps.push_back(m);
        rep.notes = {"Аналіз розв'язку", "X1 = 2, базисна; c1 = 3 ∈ [0; 7,5]; b2 ∈ (−∞; +∞)",
                     "Рівняння: двоїста оцінка yi = ∂L*/∂bi; dj = cj - yᵀAj; 3·y1 + y2 ≥ 5; y1 ≤ 0",
                     "X3 = x3′, X4 = x3″ (x3 = x3′ − x3″) — «Штучний базис», W = 12·y1 → min, x1 ≠ 0 × 2 …",
                     "Ґґ Єє Іі Її ’ – —"};
        QTemporaryDir dir;
        QFile tex(dir.filePath(QStringLiteral("r.tex")));
        QVERIFY(tex.open(QIODevice::WriteOnly));
        tex.write(QByteArray::fromStdString(report::toLatex(rep)));
        // Closing writes out what is still buffered, so pdflatex reads the whole file.
        tex.close();
        QProcess latex;
        latex.setWorkingDirectory(dir.path());
        latex.start(pdflatex, {"-interaction=nonstopmode", "-halt-on-error", "r.tex"});
        // The limit is two minutes, in milliseconds.
        QVERIFY(latex.waitForFinished(120000));
        QVERIFY2(latex.exitCode() == 0, latex.readAllStandardOutput().right(3000).constData());
        QFile log(dir.filePath(QStringLiteral("r.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray written = log.readAll();
        // TeX only notes an absent glyph in its log and goes on, so a zero exit code does not show
        // that every sign was printed.
        QVERIFY2(!written.contains("Missing character"), written.right(3000).constData());
    }

    // A full-size log: every environment closed, every row of a piece with
    // as many cells as its column alignments, no piece too long or too wide, the
    // special characters escaped, every value present once.
    void latexWellFormed()
    {
        const report::Report rep = sample(100, 101, 2);
        const QString tex = QString::fromStdString(report::toLatex(rep));
        QVERIFY(tex.startsWith(QLatin1String("\\documentclass")));
        QVERIFY(tex.trimmed().endsWith(QLatin1String("\\end{document}")));

        // The environments open at the current line, innermost last. An end line must name the
        // last one, and the stack must be empty after the last line.
        QStringList open;
        int columns = 0, rows = 0, pieces = 0;
        const QStringList lines = tex.split(QLatin1Char('\n'));
        // The third capture is the alignment without its bars, "l" for the labels and an "r" for
        // each value column, so its length is the number of cells a row must have. It is empty for
        // a table whose alignment has another form, and that table's rows are not checked.
        static const QRegularExpression beginRe(QStringLiteral("^\\\\begin\\{(\\w+)\\}(\\{\\|(lr*)\\|\\})?"));
        static const QRegularExpression endRe(QStringLiteral("^\\\\end\\{(\\w+)\\}"));
        // Matches "&" only when no backslash stands before it, so the label "X1 \& \_1" adds no
        // separator to the count.
        static const QRegularExpression bareAmpersand(QStringLiteral("(?<!\\\\)&"));
        for (const QString &line : lines) {
            if (const auto b = beginRe.match(line); b.hasMatch()) {
                open << b.captured(1);
                if (b.captured(1) == QLatin1String("tabular")) {
                    columns = int(b.captured(3).size()); // 0 for the facts' table
                    rows = 0;
                    pieces += columns > 0;
                }
                continue;
            }
            if (const auto e = endRe.match(line); e.hasMatch()) {
                QVERIFY2(!open.isEmpty() && open.takeLast() == e.captured(1), qPrintable(line));
                continue;
            }
            if (!open.isEmpty() && open.last() == QLatin1String("tabular") && line.endsWith(QLatin1String(" \\\\"))
                && columns > 0) {
                ++rows;
                // The one row above the limit leaves room for the heading.
                QVERIFY2(rows <= report::LatexRowsPerPiece + 1, "a piece longer than a page");
                // Only the separators are bare: "&" in a label is escaped.
                QCOMPARE(int(line.count(bareAmpersand)) + 1, columns);
                QVERIFY2(line.size() < report::LatexColumnWidth * 3, qPrintable(line.left(80)));
            }
        }
        QVERIFY2(open.isEmpty(), qPrintable(open.join(QLatin1Char(','))));
        // 103 rows of 102 value columns: three blocks, each cut both ways.
        QVERIFY(pieces >= 3 * 3 * 2);
        for (int k = 0; k <= 2; ++k)
            for (int r : {1, 50, 101})
                for (int c : {1, 51, 102}) {
                    const QString cell = QStringLiteral("%1,%2").arg(k).arg(r * 1000 + c);
                    // The cell must be bounded by spaces or line ends. Without that, "0,1001" (row
                    // 1, column 1) would also be found at the start of "0,100102" (row 100, column
                    // 102).
                    QCOMPARE(tex.count(QRegularExpression(QStringLiteral("(^| )") + QRegularExpression::escape(cell)
                                                              + QStringLiteral("( |$)"),
                                                          QRegularExpression::MultilineOption)),
                             1);
                }
        QVERIFY(tex.contains(QStringLiteral("X1 \\& \\_1 & ")));
        QVERIFY(tex.contains(QStringLiteral(
            "Звіт \\& <задача> \\#1\\_a \\{b\\} 50\\% \\$\\textasciitilde{}\\textasciicircum{}\\textbackslash{}")));
    }
};

// Makes a main without an application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_APPLESS_MAIN(TestReport)
#include "test_report.moc"
