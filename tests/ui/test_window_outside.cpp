// Faults that a new user met from outside, each replayed as it was met, with
// real keys and clicks and nothing set up by hand: the cell typed after Open,
// the keyboard after a box, a report made during a search, Ctrl+E from a spin
// edit, the box after a clean paste, the keys the menus name, and a column
// width the user set while fractions were shown.
#include <QtTest>

#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTemporaryDir>

#include "support/FileDialogs.h"
#include "support/WindowTest.h"
#include "ui/SourceGridMenu.h"
#include "ui/files/ProblemFiles.h"
#include "ui/fractions/FractionView.h"

using drive::Problem;

namespace {

// What a menu draws of each of its items: the text, with its access key's
// "&", and after a tab the key the item names.
class DrawnItems : public QProxyStyle {
public:
    mutable QStringList texts;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_MenuItem)
            if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
                item && item->menuItemType != QStyleOptionMenuItem::Separator)
                texts << item->text;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The items of the menu as it draws them, opened by a right-click on the
// grid's cell; the menu is closed again with Esc.
QStringList drawnMenu(ui::StringGrid *grid, int col, int row, QMenu *expected)
{
    DrawnItems probe;
    expected->setStyle(&probe);
    QMenu *menu = drive::contextMenu(grid, col, row);
    QStringList drawn;
    if (menu == expected) {
        // One whole painting, now rather than when the screen asks.
        probe.texts.clear();
        expected->grab();
        drawn = probe.texts;
    }
    expected->setStyle(nullptr);
    if (menu) QTest::keyClick(menu, Qt::Key_Escape);
    if (menu != expected) return {QStringLiteral("(another menu or none opened)")};
    return drawn;
}

// The access key of each item, upper-case; a blank where an item has none.
QString accessKeys(const QStringList &texts)
{
    QString keys;
    for (const QString &text : texts) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        keys += key.isEmpty() ? QChar(u' ') : QChar(char16_t(key[0].key()));
    }
    return keys;
}

// A letter's key pressed in the open menu, as the Ukrainian layout sends it.
void pressInMenu(QChar letter)
{
    QWidget *menu = QApplication::activePopupWidget();
    QVERIFY2(menu, "no menu is open");
    QTest::sendKeyEvent(QTest::Press, menu, Qt::Key(letter.toUpper().unicode()), QString(letter), Qt::NoModifier);
    if (QWidget *still = QApplication::activePopupWidget())
        QTest::sendKeyEvent(QTest::Release, still, Qt::Key(letter.toUpper().unicode()), QString(letter),
                            Qt::NoModifier);
}

} // namespace

class TestWindowOutside : public support::WindowTest {
    Q_OBJECT

    QTemporaryDir dir;

    QString path(const QString &name) { return dir.filePath(name); }

    // Item 1. Type the worked example, save it, click X1 of equation 1, open
    // the file with Ctrl+O, type 9 and press Enter: the run solves the 9.
    void openThenTypedCell()
    {
        drive::typeMinimumExample(src());
        const QString file = path(QStringLiteral("example.simplex"));
        auto saved = drive::answerFileDialog(file);
        drive::key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(saved->shown);
        ACTIVATE(&f()); // as a window manager gives the keyboard back
        QVERIFY(!drive::readFile(file).isEmpty());

        drive::clickCell(src(), 1, 1);
        auto opened = drive::answerFileDialog(file);
        drive::key(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(opened->shown);
        ACTIVATE(&f());
        QCOMPARE(f().problemFiles()->currentFile(), file);

        drive::type(QStringLiteral("9"));
        drive::key(Qt::Key_Return, {}, QStringLiteral("\r"));
        QCOMPARE(drive::text(src(), 1, 1), QStringLiteral("9"));
        QCOMPARE(Problem.SrcTable(1, 1), 9.0L);
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(drive::gridRows(res()).value(1), QStringLiteral("X3|9|1|1|0|5"));
    }

    // Item 2. Click «Розрахувати», OK on the outcome box, then Space: no
    // control has the keyboard, so nothing runs; Enter runs as the default
    // button does.
    void focusAfterBox()
    {
        drive::typeMinimumExample(src());
        // The real box this time, closed by a click on its OK.
        struct RecorderBack {
            drive::Recorder &rec;
            ~RecorderBack() { rec.install(); }
        } back{rec};
        ui::setMessageRecorder(nullptr);
        QStringList shown;
        drive::ModalWatcher boxes([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
                                  [&shown](QWidget *w) {
                                      auto *box = static_cast<QMessageBox *>(w);
                                      shown << box->text();
                                      // A window manager gives a modal box the keyboard.
                                      drive::activate(box);
                                      drive::click(box->button(QMessageBox::Ok));
                                  });

        drive::click(f().BitBtn_Count);
        QCOMPARE(shown.size(), 1);
        ACTIVATE(&f()); // as a window manager gives the keyboard back
        drive::key(Qt::Key_Space, {}, QStringLiteral(" "));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        drive::key(Qt::Key_Return, {}, QStringLiteral("\r"));
        QCOMPARE(shown.size(), 2);
        ACTIVATE(&f());
        QCOMPARE(QApplication::focusWidget(), nullptr);
    }

    // Item 3. «Покроково» on, Calculate, one «Крок», then Ctrl+E: the report
    // gives the user's basis and says that the search is paused.
    void reportDuringSearch()
    {
        drive::typeMinimumExample(src());
        drive::key(Qt::Key_F9);
        const QString file = path(QStringLiteral("during.csv"));
        bool exported = false;
        f().insteadOfWait = [&] {
            if (f().waits == 1) {
                drive::key(Qt::Key_F10);
            } else {
                auto dialog = drive::answerFileDialog(file);
                drive::key(Qt::Key_E, Qt::ControlModifier);
                exported = dialog->shown;
                drive::click(f().BitBtn_Stop);
            }
            return true;
        };
        drive::click(f().BitBtn_Count);
        QVERIFY(exported);
        QCOMPARE(f().waits, 2);
        const QString csv = QString::fromUtf8(drive::readFile(file));
        QVERIFY2(csv.contains(QStringLiteral("Базис;X3, X4\r\n")), qPrintable(csv));
        QVERIFY2(csv.contains(QStringLiteral("Крок 1:")) && csv.contains(QStringLiteral("X2;0;1;0;1;3\r\n")),
                 qPrintable(csv)); // the log as far as the search has gone
        QVERIFY2(
            csv.contains(QStringLiteral("Підсумок\r\nПошук триває: призупинено після кроку 1, підсумку ще немає.")),
            qPrintable(csv));
    }

    // Item 4. Ctrl+E with a spin edit focused opens the export dialog.
    void ctrlEFromSpinEdit()
    {
        drive::clickSpinText(f().SpinEdit_n);
        QCOMPARE(QApplication::focusWidget(), f().SpinEdit_n);
        const QString file = path(QStringLiteral("from-spin.html"));
        auto dialog = drive::answerFileDialog(file);
        drive::key(Qt::Key_E, Qt::ControlModifier);
        QVERIFY(dialog->shown);
        QVERIFY(drive::readFile(file).contains("Кількість змінних n"));
    }

    // Item 5. A paste that takes every cell shows no box.
    void cleanPaste()
    {
        drive::typeCell(src(), 1, 1, QStringLiteral("7"));
        drive::clickCell(src(), 2, 1);
        drive::clickCell(src(), 1, 1);
        drive::key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7"));
        drive::clickCell(src(), 3, 2);
        drive::key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(drive::text(src(), 3, 2), QStringLiteral("7"));
        QCOMPARE(Problem.SrcTable(2, 3), 7.0L);
        QCOMPARE(rec.messages, QStringList());
    }

    // Item 6. Both menus name the keys of their items, every item has an
    // access key of its own, and the key works in the open menu.
    void menusNameTheirKeys()
    {
        drive::clickCell(res(), 1, 1);
        const QStringList results = drawnMenu(res(), 1, 1, f().PopupMenu1);
        QCOMPARE(
            results,
            (QStringList{"&Усі кроки\tShift+F9", "&Покроково\tF9", "К&рок\tF10", "&Ведучий елемент обираю я\tCtrl+F9",
                         "П&ідказка\tCtrl+H", "Крок &назад\tCtrl+Z", "&Звичайні дроби\tF8", "&Копіювати\tCtrl+C",
                         "Копіювати в&се", "&Експорт звіту...\tCtrl+E", "&Друк...\tCtrl+P", "&Штучний базис\tF7",
                         "Дв&оетапний метод", "&М-метод", "&Аналіз розв'язку\tCtrl+D", "&Графік\tCtrl+G"}));
        QCOMPARE(accessKeys(results), QStringLiteral("УПРВІНЗКСЕДШОМАГ"));

        const QStringList source = drawnMenu(src(), 1, 1, f().sourceGridMenu());
        QCOMPARE(source, (QStringList{"Ві&дкрити...\tCtrl+O", "&Зберегти\tCtrl+S", "Зберегти &як...\tCtrl+Shift+S",
                                      "&Експорт у формат LP...\tCtrl+L", "&Копіювати\tCtrl+C", "Копіювати в&се",
                                      "&Вставити\tCtrl+Shift+V", "&Штучний базис\tF7", "Дв&оетапний метод", "&М-метод",
                                      "Зада&ча...\tCtrl+M", "&Графік\tCtrl+G", "Довідк&а\tF1"}));
        QCOMPARE(accessKeys(source), QStringLiteral("ДЗЯЕКСВШОМЧГА"));

        // The access keys at work: П switches «Покроково» on, С copies the
        // whole source grid.
        ACTIVATE(&f());
        drive::clickCell(res(), 1, 1);
        QCOMPARE(drive::contextMenu(res(), 1, 1), f().PopupMenu1);
        pressInMenu(QChar(u'п'));
        QVERIFY(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
        QVERIFY(f().findChild<QAction *>(QStringLiteral("Action_StepByStep"))->isChecked());
        ACTIVATE(&f());
        QCOMPARE(drive::contextMenu(src(), 1, 1), f().sourceGridMenu());
        pressInMenu(QChar(u'с'));
        QVERIFY(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("\tX1\tX2\tX3\tX4\tb\n")));
    }

    // Item 7. A column the user widens while fractions are shown keeps its
    // width when F8 brings the decimals back.
    void widthAfterFractions()
    {
        drive::typeMinimumExample(src());
        drive::typeCell(src(), 5, 1, QStringLiteral("5,12345"));
        drive::clickCell(src(), 1, 1);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        ACTIVATE(&f());

        auto *view = f().findChild<ui::FractionView *>();
        QVERIFY(view);
        const int decimalWidth = res()->colWidth(5);
        drive::clickCell(res(), 0, 1);
        QSignalSpy shown(view, &ui::FractionView::shown);
        drive::key(Qt::Key_F8);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 60000);
        QCOMPARE(drive::text(res(), 5, 2), QStringLiteral("102469/20000"));
        const int fractionWidth = res()->colWidth(5);
        QVERIFY(fractionWidth > decimalWidth);

        // The user drags the column's right edge in the title row.
        QHeaderView *header = res()->horizontalHeader();
        const int edge = header->sectionViewportPosition(5) + header->sectionSize(5) - 1;
        const int y = header->height() / 2;
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
        QTest::mouseMove(header->viewport(), QPoint(edge + 20, y));
        QTest::mouseMove(header->viewport(), QPoint(edge + 40, y));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 40, y));
        const int userWidth = res()->colWidth(5);
        QCOMPARE(userWidth, fractionWidth + 40);

        drive::clickCell(res(), 0, 1);
        drive::key(Qt::Key_F8);
        QVERIFY(!view->showing());
        QCOMPARE(drive::text(res(), 5, 2), QStringLiteral("5,12345"));
        QCOMPARE(res()->colWidth(5), userWidth);
    }

private slots:
    void initTestCase()
    {
        WindowTest::initTestCase();
        QVERIFY(dir.isValid());
    }

    void init()
    {
        WindowTest::init();
        QGuiApplication::clipboard()->clear();
    }

    void reproduction_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("1 after Open the typed cell is solved") << 1;
        QTest::newRow("2 after a box no control has the keyboard") << 2;
        QTest::newRow("3 a report during a search") << 3;
        QTest::newRow("4 Ctrl+E from a spin edit") << 4;
        QTest::newRow("5 a clean paste shows no box") << 5;
        QTest::newRow("6 menus name their keys") << 6;
        QTest::newRow("7 a column width the user set") << 7;
    }
    void reproduction()
    {
        QFETCH(int, item);
        switch (item) {
        case 1: openThenTypedCell(); break;
        case 2: focusAfterBox(); break;
        case 3: reportDuringSearch(); break;
        case 4: ctrlEFromSpinEdit(); break;
        case 5: cleanPaste(); break;
        case 6: menusNameTheirKeys(); break;
        case 7: widthAfterFractions(); break;
        default: QFAIL("no such item");
        }
    }
};

QTEST_MAIN(TestWindowOutside)
#include "test_window_outside.moc"
