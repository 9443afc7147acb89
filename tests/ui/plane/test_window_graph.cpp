// «Графік» through the window: greyed with its reason while the table has no
// picture; Ctrl+G on the worked example opens the picture with its four
// corners, the run's path equal to the log's tables and the optimum's
// marker where its coordinates map; the picture saved as SVG through the
// view's menu and its file dialog reads back; Home fits the region again
// after the wheel zoomed, every line where it crosses the axes in view too;
// a typed table solved from an artificial basis, by two phases or by the
// M-method, has the path of its tables that are plans of the problem; a
// model of two variables from the problem editor (one of them free, so its
// table has three free columns) is drawn in its own variables with the path
// of a run from an artificial basis; the report's HTML and PDF carry the
// picture of a problem that has one, and leave it out for one that has none.
#include <QtTest>

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QToolTip>
#include <QXmlStreamReader>

#include "exact/Rational.h"
#include "plane/Plane.h"
#include "state/NumberText.h"
#include "support/FileDialogs.h"
#include "support/WindowTest.h"
#include "ui/plane/GraphCommand.h"
#include "ui/plane/PlaneView.h"
#include "ui/problem/NumberedTextEdit.h"
#include "ui/problem/ProblemEditor.h"

Q_DECLARE_METATYPE(plane::Constraint)
Q_DECLARE_METATYPE(std::vector<plane::Constraint>)

class TestWindowGraph : public support::WindowTest {
    Q_OBJECT

    ui::GraphWindow *graph() { return f().findChild<ui::GraphWindow *>(QStringLiteral("GraphWindow")); }
    // Ctrl+G, and the graph window shown.
    bool openGraph()
    {
        drive::key(Qt::Key_G, Qt::ControlModifier);
        return graph() && QTest::qWaitForWindowExposed(graph());
    }

private slots:
    void greyedWithItsReason()
    {
        // At start the basis X1, X2 names columns of zeros.
        QMenu *menu = drive::contextMenu(src(), 1, 1);
        QAction *item = drive::menuItem(menu, "Action_Graph");
        QVERIFY(item);
        QVERIFY(!item->isEnabled());
        QVERIFY(item->toolTip().contains(QStringLiteral("канонічного")));
        menu->close();
        drive::key(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!graph() || !graph()->isVisible());

        // Three equations over four variables: no two free ones.
        drive::arrowTo(f().SpinEdit_m, 3);
        menu = drive::contextMenu(src(), 1, 1);
        item = drive::menuItem(menu, "Action_Graph");
        QVERIFY(!item->isEnabled());
        QVERIFY(item->toolTip().contains(QStringLiteral("n − m = 2")));
        menu->close();
    }

    void workedExample_data()
    {
        QTest::addColumn<bool>("everyStep");
        QTest::addColumn<int>("logged");
        QTest::newRow("the first and the last table") << false << 2;
        QTest::newRow("«Усі кроки»: every table") << true << 3;
    }
    // Every vertex the search passed is drawn and numbered by its step,
    // whatever the log shows.
    void workedExample()
    {
        QFETCH(bool, everyStep);
        QFETCH(int, logged);
        drive::typeMinimumExample(src());
        if (everyStep) drive::key(Qt::Key_F9, Qt::ShiftModifier);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(openGraph());
        ui::PlaneView *view = graph()->view();
        QCOMPARE(int(view->region().vertices.size()), 4);
        QVERIFY(view->region().bounded);

        // Each logged table's X1 and X2 (the b of a basic one, else 0) is
        // the path's point of its step.
        QMap<int, QPointF> tables; // by step
        for (int r = 1; r < res()->rowCount(); ++r) {
            if (!res()->cellText(0, r).startsWith(QStringLiteral("Крок "))) continue;
            double x[3] = {0, 0, 0};
            for (int i = 1; i <= 2; ++i) {
                const QString label = res()->cellText(0, r + i);
                const int k = label.mid(1).toInt();
                if (k == 1 || k == 2)
                    x[k] = double(state::textToNumber(res()->cellText(5, r + i).toStdString()).value());
            }
            tables.insert(QRegularExpression(QStringLiteral("\\d+")).match(res()->cellText(0, r)).captured().toInt(),
                          QPointF(x[1], x[2]));
        }
        QCOMPARE(tables.size(), logged);
        QCOMPARE(int(view->path().size()), 3);
        QCOMPARE(view->steps(), (std::vector<std::int32_t>{0, 1, 2}));
        for (auto t = tables.cbegin(); t != tables.cend(); ++t)
            QCOMPARE(
                QPointF(view->path()[std::size_t(t.key())].x.get_d(), view->path()[std::size_t(t.key())].y.get_d()),
                t.value());
        QCOMPARE(tables.lastKey(), 2);
        QCOMPARE(tables.last(), QPointF(2, 3));

        // The optimum's marker is drawn where (2, 3) maps.
        const QImage picture = view->grab().toImage();
        const QPoint at = view->toWidget(view->path().back()).toPoint();
        QCOMPARE(picture.pixelColor(at), ui::PlaneView::optimumColour());

        // The wheel zooms about the pointer; Home fits the region again.
        const QRectF fitted = view->world();
        QWheelEvent wheel(QPointF(at), view->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 240), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        QVERIFY(view->world().width() < fitted.width());
        // The point under the pointer stays there.
        QVERIFY(QLineF(view->toWidget(view->path().back()), QPointF(at)).length() < 1.5);
        drive::click(view, Qt::LeftButton, at);
        QTRY_VERIFY(view->hasFocus()); // the click, once the window system has activated the window
        drive::key(Qt::Key_Home);
        QCOMPARE(view->world(), fitted);
    }

    // A two-phase or an M-method run of a typed table (the named basis X3,
    // X4 canonical but infeasible, and the objective not dual feasible):
    // the path is its tables that are plans of the problem itself, each a
    // corner of the region in the picture's variables, the optimum's last
    // with its marker; none of the first phase's or of the M-method's
    // tables with an artificial variable positive.
    void artificialRunPath_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("everyStep");
        // clang-format off
        QTest::newRow("two-phase, the first and the last table") << "" << false;
        QTest::newRow("two-phase, «Усі кроки»") << "" << true;
        QTest::newRow("M-method, the first and the last table") << "Action_MMethod" << false;
        QTest::newRow("M-method, «Усі кроки»") << "Action_MMethod" << true;
        // clang-format on
    }
    void artificialRunPath()
    {
        QFETCH(QString, method);
        QFETCH(bool, everyStep);
        // min L = x1 - x2 with x1 + x2 >= 2 (X3 its surplus), x1 + 3 x2 <= 9:
        // the corners (2, 0), (9, 0), (0, 3), (0, 2), the minimum -3 at (0, 3).
        TYPE_PROBLEM(f(), 2, 4, {"X3", "X4"},
                     {{"-1", "-1", "1", "0", "-2"}, {"1", "3", "0", "1", "9"}, {"-1", "1", "0", "0", "0"}});
        drive::key(Qt::Key_F7);
        if (!method.isEmpty()) CHOOSE_ON_CELL(src(), 1, 1, qPrintable(method));
        ACTIVATE(&f());
        if (everyStep) drive::key(Qt::Key_F9, Qt::ShiftModifier);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.messages.last().contains(QStringLiteral("-3")), qPrintable(rec.messages.last()));
        ACTIVATE(&f());
        QVERIFY(openGraph());
        ui::PlaneView *view = graph()->view();
        QCOMPARE(view->problem().xName, std::string("X1"));
        QCOMPARE(view->problem().yName, std::string("X2"));
        QVERIFY(!view->path().empty());
        QVERIFY(view->path().back() == (plane::Point{0, 3}));
        for (const plane::Point &p : view->path())
            QVERIFY2(std::find(view->region().vertices.begin(), view->region().vertices.end(), p)
                         != view->region().vertices.end(),
                     qPrintable(QStringLiteral("(%1, %2) is no corner").arg(p.x.get_d()).arg(p.y.get_d())));
        // A step of the log for each point: the logged tables' own.
        QStringList headers;
        for (int r = 1; r < res()->rowCount(); ++r)
            if (res()->cellText(0, r).startsWith(QStringLiteral("Крок "))) headers << res()->cellText(0, r);
        QVERIFY(headers.size() > int(view->path().size())); // the first tables solve another problem
        const QImage picture = view->grab().toImage();
        QCOMPARE(picture.pixelColor(view->toWidget(view->path().back()).toPoint()), ui::PlaneView::optimumColour());
    }

    // Every line in view where it crosses the axes, though it makes no
    // corner: parallel lines of an empty region, a line far past the region;
    // Home after a zoom brings the same view back.
    void linesInView_data()
    {
        using plane::Constraint;
        using S = plane::Sense;
        QTest::addColumn<std::vector<Constraint>>("constraints");
        // clang-format off
        QTest::newRow("empty between parallel lines") << std::vector<Constraint>{{1, 1, 2, S::LessEqual, "X3"}, {1, 1, 4, S::GreaterEqual, "X4"}};
        QTest::newRow("empty between parallel verticals") << std::vector<Constraint>{{1, 0, 1, S::LessEqual, "X3"}, {1, 0, 3, S::GreaterEqual, "X4"}};
        QTest::newRow("a far line past a small region") << std::vector<Constraint>{{1, 1, 2, S::LessEqual, "X3"}, {1, 2, 40, S::LessEqual, "X4"}};
        // clang-format on
    }
    void linesInView()
    {
        QFETCH(std::vector<plane::Constraint>, constraints);
        plane::PlaneProblem problem;
        problem.xName = "x1";
        problem.yName = "x2";
        problem.constraints = constraints;
        ui::PlaneView view;
        view.resize(640, 480);
        view.setProblem(problem, {}, false);
        const QRectF fitted = view.world();
        for (const plane::Constraint &k : constraints) {
            std::vector<QPointF> crossings;
            if (k.a != 0) crossings.emplace_back(plane::Rational(k.c / k.a).get_d(), 0);
            if (k.b != 0) crossings.emplace_back(0, plane::Rational(k.c / k.b).get_d());
            for (QPointF p : crossings)
                QVERIFY2(fitted.adjusted(1e-9, 1e-9, -1e-9, -1e-9).contains(p),
                         qPrintable(QStringLiteral("%1 at (%2, %3) out of view")
                                        .arg(QString::fromStdString(k.label))
                                        .arg(p.x())
                                        .arg(p.y())));
        }
        QWheelEvent wheel(QPointF(320, 240), view.mapToGlobal(QPointF(320, 240)), QPoint(), QPoint(0, 480),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
        QVERIFY(view.world().width() < fitted.width() / 2);
        QTest::keyClick(&view, Qt::Key_Home);
        QCOMPARE(view.world(), fitted);
    }

    // The texts of the picture as its SVG holds them, one per text item.
    static QStringList svgTexts(const ui::PlaneView &view, QSize size)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        {
            QPainter painter(&svg);
            view.render(painter, size);
        }
        QStringList texts;
        QXmlStreamReader xml(buffer.data());
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
                texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        return texts;
    }

    // Each line is labelled with its whole inequality in the picture's
    // variables; the steps a run stayed at one vertex are named there once.
    void lineLabelsAndSteps_data()
    {
        using plane::Constraint;
        using plane::Rational;
        using S = plane::Sense;
        QTest::addColumn<Constraint>("line");
        QTest::addColumn<QString>("label");
        // clang-format off
        QTest::newRow("both variables") << Constraint{1, 1, 5, S::LessEqual, "X3"} << "X3: x1 + x2 \u2264 5";
        QTest::newRow("one variable") << Constraint{0, 1, 3, S::LessEqual, "X4"} << "X4: x2 \u2264 3";
        QTest::newRow("minus signs") << Constraint{-1, -2, -2, S::GreaterEqual, "a"} << "a: \u2212x1 \u2212 2x2 \u2265 -2";
        QTest::newRow("fractions") << Constraint{Rational(1, 2), Rational(-3), Rational(7, 2), S::Equal, "b"} << "b: 1/2\u00b7x1 \u2212 3x2 = 7/2";
        // clang-format on
    }
    void lineLabelsAndSteps()
    {
        QFETCH(plane::Constraint, line);
        QFETCH(QString, label);
        plane::PlaneProblem problem;
        problem.xName = "x1";
        problem.yName = "x2";
        problem.constraints = {line, {1, 1, 8, plane::Sense::LessEqual, "c"}};
        problem.cx = 1;
        problem.direction = solver::Direction::Maximum;
        ui::PlaneView view;
        view.resize(640, 480);
        // Steps 0 and 1 at the origin (a degenerate pivot), 2 at (8, 0).
        view.setProblem(problem, {{0, 0}, {0, 0}, {8, 0}}, true);
        for (const QSize size : {QSize(640, 480), QSize(800, 600)}) {
            const QStringList texts = svgTexts(view, size);
            QVERIFY2(texts.contains(label), qPrintable(texts.join(QLatin1Char('|'))));
            QVERIFY2(texts.contains(QStringLiteral("c: x1 + x2 \u2264 8")), qPrintable(texts.join(QLatin1Char('|'))));
            QCOMPARE(texts.count(QStringLiteral("0, 1")), 1);
        }
    }

    // The shaded part is the feasible region within the view: every pixel
    // well inside it (4 px from each line and axis) is the region's colour,
    // but where a label, a tick or the region's note is drawn over it; no
    // pixel well outside it is.
    void shadedPart_data()
    {
        using plane::Constraint;
        using S = plane::Sense;
        QTest::addColumn<std::vector<Constraint>>("constraints");
        QTest::addColumn<bool>("yFree");
        // clang-format off
        QTest::newRow("bounded pentagon") << std::vector<Constraint>{{1, 1, 4, S::LessEqual, "a"}, {1, -1, 1, S::LessEqual, "b"}, {0, 1, 3, S::LessEqual, "c"}} << false;
        QTest::newRow("open, a >= row") << std::vector<Constraint>{{1, 1, 2, S::GreaterEqual, "a"}} << false;
        QTest::newRow("open between two lines") << std::vector<Constraint>{{1, -1, 1, S::LessEqual, "a"}, {-1, 1, 2, S::LessEqual, "b"}} << false;
        QTest::newRow("below the x axis, y free") << std::vector<Constraint>{{1, 1, 3, S::LessEqual, "a"}, {1, -2, 4, S::LessEqual, "b"}, {0, 1, -4, S::GreaterEqual, "c"}} << true;
        QTest::newRow("empty: nothing shaded") << std::vector<Constraint>{{1, 1, 1, S::LessEqual, "a"}, {1, 1, 2, S::GreaterEqual, "b"}} << false;
        // clang-format on
    }
    void shadedPart()
    {
        QFETCH(std::vector<plane::Constraint>, constraints);
        QFETCH(bool, yFree);
        plane::PlaneProblem problem;
        problem.xName = "x1";
        problem.yName = "x2";
        problem.yNonNegative = !yFree;
        problem.constraints = constraints;
        ui::PlaneView view;
        view.resize(640, 480);
        view.setProblem(problem, {}, false);
        QImage picture(view.size(), QImage::Format_RGB32);
        {
            QPainter painter(&picture);
            view.render(painter, picture.size());
        }

        // Every half-plane of the problem, x >= 0 (and y >= 0) among them.
        std::vector<plane::Constraint> halves = constraints;
        halves.push_back({-1, 0, 0, plane::Sense::LessEqual, "x >= 0"});
        if (!yFree) halves.push_back({0, -1, 0, plane::Sense::LessEqual, "y >= 0"});
        const QRectF world = view.world();
        const double pixel = world.width() / picture.width();
        int insideShaded = 0, inside = 0, outside = 0;
        for (int py = 2; py < picture.height(); py += 6)
            for (int px = 2; px < picture.width(); px += 6) {
                const double x = world.left() + (px + 0.5) * pixel;
                const double y = world.top() + (picture.height() - py - 0.5) * pixel;
                // The least slack over the half-planes, in pixels (an
                // equality's both sides).
                double least = 1e300;
                for (const plane::Constraint &k : halves) {
                    const double a = k.a.get_d(), b = k.b.get_d(), c = k.c.get_d();
                    const double slack = (c - a * x - b * y) / std::hypot(a, b) / pixel;
                    least = std::min(least, k.sense == plane::Sense::LessEqual      ? slack
                                            : k.sense == plane::Sense::GreaterEqual ? -slack
                                                                                    : -std::fabs(slack));
                }
                const bool shaded = picture.pixelColor(px, py) == ui::PlaneView::regionColour();
                if (least >= 4) {
                    ++inside;
                    insideShaded += shaded ? 1 : 0;
                } else if (least <= -4) {
                    ++outside;
                    QVERIFY2(!shaded,
                             qPrintable(QStringLiteral("(%1, %2) is shaded outside the region").arg(x).arg(y)));
                }
            }
        QVERIFY(outside > 0);
        if (view.region().empty) {
            QCOMPARE(inside, 0);
        } else {
            QVERIFY(inside > 100);
            QVERIFY2(insideShaded >= inside * 9 / 10,
                     qPrintable(QStringLiteral("%1 of %2 inside shaded").arg(insideShaded).arg(inside)));
        }
    }

    // A model whose own basis serves (a plain run) solved without «Усі
    // кроки»: the log shows two tables, the picture every vertex the search
    // passed, each labelled by its step.
    void modelPathOfEveryStep()
    {
        drive::key(Qt::Key_M, Qt::ControlModifier);
        auto *editor = f().findChild<ui::ProblemEditorWindow *>(QStringLiteral("FormProblem"));
        QVERIFY(editor);
        QTRY_COMPARE(QApplication::focusWidget(), editor->Memo_Problem);
        for (const QString &line : {"max L = 3x1 + 2x2", "x1 + x2 <= 4", "x1 - x2 <= 2"}) {
            drive::type(line);
            drive::key(Qt::Key_Return);
        }
        drive::key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(rec.messages, QStringList());
        drive::key(Qt::Key_Escape);
        QTRY_VERIFY(!editor->isVisible());
        ACTIVATE(&f());
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.messages.last().contains(QStringLiteral("на кроці 2")), qPrintable(rec.messages.last()));
        ACTIVATE(&f());
        QVERIFY(openGraph());
        ui::PlaneView *view = graph()->view();
        QCOMPARE(view->problem().xName, std::string("x1"));
        const std::vector<plane::Point> passed{{0, 0}, {2, 0}, {3, 1}};
        QVERIFY(view->path() == passed);
        QCOMPARE(view->steps(), (std::vector<std::int32_t>{0, 1, 2}));
        const QImage picture = view->grab().toImage();
        QCOMPARE(picture.pixelColor(view->toWidget(view->path().back()).toPoint()), ui::PlaneView::optimumColour());
    }

    void modelFromTheEditor()
    {
        drive::key(Qt::Key_M, Qt::ControlModifier);
        auto *editor = f().findChild<ui::ProblemEditorWindow *>(QStringLiteral("FormProblem"));
        QVERIFY(editor);
        QTRY_COMPARE(QApplication::focusWidget(), editor->Memo_Problem);
        for (const QString &line :
             {"max L = 3x1 + 2x2", "a: x1 + x2 <= 4", "b: x1 - x2 <= 2", "c: x1 + 3x2 >= -3", "x2 free"}) {
            drive::type(line);
            drive::key(Qt::Key_Return);
        }
        drive::key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(rec.messages, QStringList());
        // x2 = X2 - X3: six columns over three equations, so the table
        // alone would have no picture.
        QCOMPARE(f().SpinEdit_n->value() - f().SpinEdit_m->value(), 3);
        drive::key(Qt::Key_Escape);
        QTRY_VERIFY(!editor->isVisible());
        ACTIVATE(&f());
        drive::key(Qt::Key_F9, Qt::ShiftModifier);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.messages.last().contains(QStringLiteral("рівний 11")), qPrintable(rec.messages.last()));
        ACTIVATE(&f());
        QVERIFY(openGraph());
        ui::PlaneView *view = graph()->view();
        QCOMPARE(view->problem().xName, std::string("x1"));
        QCOMPARE(view->problem().yName, std::string("x2"));
        QVERIFY(!view->problem().yNonNegative);
        QVERIFY(view->region().bounded);

        // Each logged table's x1 = X1 and x2 = X2 - X3 is the path's point.
        std::vector<plane::Point> logged;
        for (int r = 1; r < res()->rowCount(); ++r) {
            if (!res()->cellText(0, r).startsWith(QStringLiteral("Крок "))) continue;
            plane::Rational x[4] = {0, 0, 0, 0};
            for (int i = 1; i <= 3; ++i) {
                const int k = res()->cellText(0, r + i).mid(1).toInt();
                if (k >= 1 && k <= 3)
                    x[k] = exact::fromDecimal(state::textToNumber(res()->cellText(7, r + i).toStdString()).value());
            }
            logged.push_back({x[1], plane::Rational(x[2] - x[3])});
        }
        QCOMPARE(int(logged.size()), 3);
        QVERIFY(view->path() == logged);
        QVERIFY(logged.back() == (plane::Point{3, 1}));
        const QImage picture = view->grab().toImage();
        QCOMPARE(picture.pixelColor(view->toWidget(view->path().back()).toPoint()), ui::PlaneView::optimumColour());

        // The pointer over a corner (x1 - x2 = 2 meets x1 + 3x2 = -3 at
        // 3/4, -5/4) shows its exact coordinates; away from every corner, none.
        const auto &vertices = view->region().vertices;
        const auto fractional = std::find_if(vertices.begin(), vertices.end(), [](const plane::Point &v) {
            return v.x.get_den() != 1 || v.y.get_den() != 1;
        });
        QVERIFY(fractional != vertices.end());
        const QPoint over = view->toWidget(*fractional).toPoint();
        // The pointer's moves as the window system delivers them to the view.
        auto moveTo = [view](QPoint to, Qt::MouseButtons held) {
            QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)), Qt::NoButton, held,
                             Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        };
        moveTo(over, Qt::NoButton);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString::fromStdString("x1 = " + exact::fractionText(fractional->x)
                                                          + ", x2 = " + exact::fractionText(fractional->y)));
        moveTo(over + QPoint(40, 40), Qt::NoButton);
        QTRY_VERIFY(!QToolTip::isVisible());

        // A drag pans: the point under the pointer follows it.
        const QRectF before = view->world();
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, over);
        moveTo(over + QPoint(30, 0), Qt::LeftButton);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, over + QPoint(30, 0));
        QVERIFY(view->world().left() < before.left());
        QVERIFY(QLineF(view->toWidget(*fractional), QPointF(over + QPoint(30, 0))).length() < 1.5);
    }

    void savedAsSvg()
    {
        drive::typeMinimumExample(src());
        QVERIFY(openGraph());
        // The application's own name is Ukrainian: the folder's is typed.
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/graph-XXXXXX"));
        const QString path = dir.filePath(QStringLiteral("picture.svg"));
        const auto seen = drive::answerFileDialog(path);
        QTRY_VERIFY(graph()->isActiveWindow());
        QTest::keyClick(graph(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(seen->shown);
        QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        const QByteArray text = drive::readFile(path);
        QVERIFY(text.contains("X3"));
        QVERIFY(text.contains("X4"));
        QCOMPARE(rec.messages, QStringList());
    }

    // The number of pixels of the optimum's colour.
    static int optimumPixels(const QImage &image)
    {
        const QRgb wanted = ui::PlaneView::optimumColour().rgb();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == wanted;
        return count;
    }

    // Ctrl+E after a run: the HTML report holds the picture as a PNG with
    // the optimum's marker, between the source table and the log; the PDF
    // draws it on its first page under the same heading. Three equations
    // over four variables have no picture, and the report none.
    void inTheReport_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasPicture");
        QTest::newRow("HTML, two free variables") << "zvit.html" << true;
        QTest::newRow("PDF, two free variables") << "zvit.pdf" << true;
        QTest::newRow("HTML, no picture") << "zvit.html" << false;
        QTest::newRow("PDF, no picture") << "zvit.pdf" << false;
    }
    void inTheReport()
    {
        QFETCH(QString, name);
        QFETCH(bool, hasPicture);
        drive::typeMinimumExample(src());
        if (!hasPicture) drive::arrowTo(f().SpinEdit_m, 3);
        drive::click(f().BitBtn_Count);
        rec.clear();
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/report-XXXXXX"));
        const QString path = dir.filePath(name);
        const auto seen = drive::answerFileDialog(path);
        drive::key(Qt::Key_E, Qt::ControlModifier);
        QVERIFY(seen->shown);
        QCOMPARE(rec.messages, QStringList());
        const QByteArray bytes = drive::readFile(path);
        QVERIFY(!bytes.isEmpty());

        if (name.endsWith(QLatin1String(".html"))) {
            const QString html = QString::fromUtf8(bytes);
            const QRegularExpression img(QStringLiteral("<img [^>]*src=\"data:image/png;base64,([^\"]+)\""));
            const QRegularExpressionMatch found = img.match(html);
            QCOMPARE(found.hasMatch(), hasPicture);
            if (!hasPicture) return;
            QImage picture;
            QVERIFY(picture.loadFromData(QByteArray::fromBase64(found.captured(1).toLatin1()), "PNG"));
            QCOMPARE(picture.size(), ui::GraphCommand::ExportSize);
            QVERIFY(optimumPixels(picture) > 20);
            const int heading = html.indexOf(QStringLiteral("<h2>Графічний метод</h2>"));
            QVERIFY(html.indexOf(QStringLiteral("Вихідна симплекс-таблиця")) < heading);
            QVERIFY(heading < found.capturedStart());
            QVERIFY(found.capturedStart() < html.indexOf(QStringLiteral("Результати пошуку")));
            return;
        }
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY2(text.waitForFinished(30000), "pdftotext (Debian poppler-utils) did not run");
        QCOMPARE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Графічний метод")),
                 hasPicture);
        QProcess page;
        const QString png = dir.filePath(QStringLiteral("page"));
        page.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                    QStringLiteral("1"), QStringLiteral("-singlefile"), path, png});
        QVERIFY2(page.waitForFinished(30000), "pdftoppm (Debian poppler-utils) did not run");
        QImage first(png + QStringLiteral(".png"));
        QVERIFY(!first.isNull());
        QCOMPARE(optimumPixels(first) > 20, hasPicture);
    }
};

QTEST_MAIN(TestWindowGraph)
#include "test_window_graph.moc"
