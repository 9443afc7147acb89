// «Довідка» through the window: F1 opens the guide at the section of the
// control that has the focus, of the highlighted item of an open grid menu
// and of the problem editor; the guide's table of keys and the window's
// shortcuts are the same set, and the table names each menu item's key as
// the menu shows it; every section the context help names is a heading of
// the guide, and every item of both grids' menus has its one-line tip; the
// Ukrainian and the English guide have the same headings, key table and
// pictures; the help window's controls have accessible names, its search
// finds and wraps, its contents scroll the text, and its last section gives
// the program's version.
#include <QtTest>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextBrowser>
#include <QTreeWidget>

#include "support/WindowTest.h"
#include "ui/AppInfo.h"
#include "ui/SourceGridMenu.h"
#include "ui/help/HelpCommand.h"
#include "ui/help/HelpTopics.h"
#include "ui/help/HelpWindow.h"

namespace {

QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The portable text of a key as the guide writes it ("Ctrl+Shift+S", "Alt+Р").
QString portable(const QKeySequence &key) { return key.toString(QKeySequence::PortableText); }

struct KeyRow {
    QString command;  // «…» of the first column
    QStringList keys; // each `code span` of the second column, portable
};

// The first table under the heading "## <heading>": its rows after the rule.
QList<KeyRow> keyTable(const QString &guide, const QString &heading)
{
    QList<KeyRow> rows;
    const QStringList lines = guide.split(QLatin1Char('\n'));
    qsizetype i = lines.indexOf(QStringLiteral("## ") + heading);
    if (i < 0) return rows;
    while (++i < lines.size() && !lines[i].startsWith(QLatin1Char('|')))
        if (lines[i].startsWith(QLatin1Char('#'))) return rows;
    for (i += 2; i < lines.size() && lines[i].startsWith(QLatin1Char('|')); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('|'));
        if (cells.size() < 4) continue;
        KeyRow row;
        row.command = cells[1].trimmed();
        static const QRegularExpression code(QStringLiteral("`([^`]+)`"));
        for (auto m = code.globalMatch(cells[2]); m.hasNext();)
            row.keys << portable(QKeySequence(m.next().captured(1), QKeySequence::PortableText));
        rows << row;
    }
    return rows;
}

// "## Heading" lines as "level:text"; and the pictures, in order.
QStringList headingLevels(const QString &guide)
{
    QStringList levels;
    bool inCode = false;
    for (const QString &line : guide.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("```"))) inCode = !inCode;
        if (inCode || !line.startsWith(QLatin1Char('#'))) continue;
        levels << QString::number(line.indexOf(QLatin1Char(' ')));
    }
    return levels;
}

QStringList pictures(const QString &guide)
{
    QStringList found;
    static const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\(([^)]+)\\)"));
    for (auto m = picture.globalMatch(guide); m.hasNext();)
        found << m.next().captured(1);
    return found;
}

// An item's text as its menu shows it, and the key it names.
QString commandOf(const QAction *a) { return a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')); }
QString keyOf(const QAction *a)
{
    if (!a->shortcut().isEmpty()) return portable(a->shortcut());
    const QString shown = a->text().section(QLatin1Char('\t'), 1);
    return shown.isEmpty() ? QString() : portable(QKeySequence(shown, QKeySequence::PortableText));
}

} // namespace

class TestWindowHelp : public support::WindowTest {
    Q_OBJECT

    ui::HelpWindow *help() { return f().helpCommand()->helpWindow(); }

    QString shownSection()
    {
        if (!help() || !help()->isVisible()) return QStringLiteral("(no help window)");
        return help()->currentSection();
    }

    // Tab until the control has the focus, as a user would reach it.
    void tabTo(const QString &name)
    {
        for (int i = 0; i < 20 && QApplication::focusWidget()->objectName() != name; ++i)
            drive::key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }

    // Down through the open menu until that item is highlighted.
    void highlight(QMenu *menu, const QString &item)
    {
        QVERIFY(menu);
        if (item.isEmpty()) return; // as it opened, with no item highlighted
        for (int i = 0; i < 40 && (!menu->activeAction() || menu->activeAction()->objectName() != item); ++i)
            QTest::keyClick(menu, Qt::Key_Down); // an open menu has the keyboard
        QVERIFY2(menu->activeAction() && menu->activeAction()->objectName() == item, qPrintable(item));
    }

private slots:
    void f1OpensTheSectionOfTheFocus_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("section");
        // clang-format off
        QTest::newRow("source grid") << "cell" << "StGrid_SrcData" << "Задача як симплекс-таблиця";
        QTest::newRow("a cell being typed") << "typing" << "StGrid_SrcData" << "Задача як симплекс-таблиця";
        QTest::newRow("results grid") << "cell" << "StGrid_Results" << "Таблиця результатів";
        QTest::newRow("spin edit m") << "spin" << "SpinEdit_m" << "Задача як симплекс-таблиця";
        QTest::newRow("spin edit n") << "spin" << "SpinEdit_n" << "Задача як симплекс-таблиця";
        QTest::newRow("Calculate") << "tab" << "BitBtn_Count" << "Симплекс-метод";
        QTest::newRow("About") << "tab" << "BitBtn_About" << "Ліцензія і версія";
        QTest::newRow("Exit") << "tab" << "BitBtn_Exit" << "Команди і клавіші";
        QTest::newRow("Minimum") << "tab" << "RadioButton_Min" << "Задача як симплекс-таблиця";
        QTest::newRow("source menu: Open") << "source menu" << "Action_Open" << "Файли";
        QTest::newRow("source menu: LP export") << "source menu" << "Action_ExportLp" << "Перевірка відповіді в GLPK";
        QTest::newRow("source menu: Paste") << "source menu" << "SrcData_Paste" << "Копіювання, вставлення, звіт і друк";
        QTest::newRow("source menu: M-method") << "source menu" << "Action_MMethod" << "М-метод";
        QTest::newRow("source menu: problem editor") << "source menu" << "Action_Problem" << "Задача, як її пише підручник";
        QTest::newRow("source menu: its Help") << "source menu" << "Action_Help" << "Задача як симплекс-таблиця";
        QTest::newRow("results menu: every step") << "results menu" << "Action_AllSteps" << "Покроковий розв'язок";
        QTest::newRow("results menu: student") << "results menu" << "Action_StudentChooses" << "Ведучий елемент обирає студент";
        QTest::newRow("results menu: fractions") << "results menu" << "Action_Fractions" << "Звичайні дроби";
        QTest::newRow("results menu: two-phase") << "results menu" << "Action_TwoPhase" << "Двоетапний метод";
        QTest::newRow("results menu: export") << "results menu" << "Results_Export" << "Копіювання, вставлення, звіт і друк";
        QTest::newRow("results menu: nothing highlighted") << "results menu" << "" << "Таблиця результатів";
        QTest::newRow("problem editor") << "editor" << "Memo_Problem" << "Задача, як її пише підручник";
        QTest::newRow("graph window") << "graph" << "GraphWindow" << "Графічний метод";
        // clang-format on
    }

    void f1OpensTheSectionOfTheFocus()
    {
        QFETCH(QString, how);
        QFETCH(QString, target);
        QFETCH(QString, section);
        if (how == QLatin1String("cell")) {
            drive::clickCell(f().findChild<ui::StringGrid *>(target), 1, 1);
        } else if (how == QLatin1String("typing")) {
            drive::clickCell(src(), 1, 1);
            drive::type(QStringLiteral("7"));
            QVERIFY(src()->isEditorOpen());
        } else if (how == QLatin1String("spin")) {
            drive::clickSpinText(f().findChild<ui::SpinEdit *>(target));
        } else if (how == QLatin1String("tab")) {
            drive::clickSpinText(f().SpinEdit_n);
            tabTo(target);
        } else if (how == QLatin1String("source menu")) {
            highlight(drive::contextMenu(src(), 1, 1), target);
        } else if (how == QLatin1String("results menu")) {
            drive::clickCell(res(), 1, 1);
            highlight(drive::contextMenu(res(), 1, 1), target);
        } else if (how == QLatin1String("editor")) {
            drive::key(Qt::Key_M, Qt::ControlModifier);
            QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == target);
        } else if (how == QLatin1String("graph")) {
            drive::typeMinimumExample(src());
            drive::key(Qt::Key_G, Qt::ControlModifier);
            auto *graph = f().findChild<QWidget *>(target);
            QVERIFY(graph);
            ACTIVATE(graph);
        }
        if (QTest::currentTestFailed()) return;
        QVERIFY(!help());
        if (QWidget *menu = QApplication::activePopupWidget())
            QTest::keyClick(menu, Qt::Key_F1);
        else
            drive::key(Qt::Key_F1);
        QTRY_VERIFY(help() && help()->isVisible());
        QCOMPARE(shownSection(), section);
        QVERIFY2(!QApplication::activePopupWidget(), "F1 leaves the menu open");
        QCOMPARE(rec.messages, QStringList());
    }

    // A click on «Довідка» in a menu opens the section of that menu's grid.
    void helpItemOfTheMenu()
    {
        CHOOSE(drive::contextMenu(src(), 2, 1), "Action_Help");
        QTRY_VERIFY(help() && help()->isVisible());
        QCOMPARE(shownSection(), QStringLiteral("Задача як симплекс-таблиця"));
        // Asked again from elsewhere, the same window turns to that section.
        // The help window takes the keyboard when X has activated it, in its
        // own time: only then can the main window take it back.
        ui::HelpWindow *first = help();
        QTRY_VERIFY(first->isActiveWindow());
        ACTIVATE(&f());
        drive::clickCell(res(), 1, 1);
        drive::key(Qt::Key_F1);
        QTRY_COMPARE(shownSection(), QStringLiteral("Таблиця результатів"));
        QCOMPARE(help(), first);
    }

    // Every key of the guide's table is a shortcut of the window, and every
    // shortcut of the window is in the table: its actions, its QShortcuts and
    // its buttons' access keys. Each menu item stands in the table under its
    // own name with the key its menu shows.
    void keyTableIsTheWindowsShortcuts()
    {
        const QList<KeyRow> table = keyTable(readFile(QStringLiteral(":/help/guide-uk.md")), "Команди і клавіші");
        QVERIFY(table.size() > 20);
        QSet<QString> named;
        for (const KeyRow &row : table)
            for (const QString &k : row.keys)
                named << k;

        QSet<QString> window;
        for (const QAction *a : f().actions())
            if (a->shortcutContext() != Qt::WidgetShortcut)
                for (const QKeySequence &k : a->shortcuts())
                    window << portable(k);
        for (const QShortcut *s : f().findChildren<QShortcut *>())
            if (auto *owner = qobject_cast<QWidget *>(s->parent()); owner && owner->window() == &f())
                for (const QKeySequence &k : s->keys())
                    window << portable(k);
        for (const QAbstractButton *b : f().findChildren<QAbstractButton *>())
            if (const QKeySequence k = QKeySequence::mnemonic(b->text()); !k.isEmpty()) window << portable(k);
        window.remove(QString());

        QStringList notShortcuts = (named - window).values();
        QStringList notInTable = (window - named).values();
        notShortcuts.sort();
        notInTable.sort();
        QCOMPARE(notShortcuts, QStringList());
        QCOMPARE(notInTable, QStringList());

        for (QMenu *menu : {static_cast<QMenu *>(f().sourceGridMenu()), f().PopupMenu1}) {
            for (const QAction *a : menu->actions()) {
                if (a->isSeparator()) continue;
                const QString command = QStringLiteral("«%1»").arg(commandOf(a));
                const auto row =
                    std::find_if(table.begin(), table.end(), [&](const KeyRow &r) { return r.command == command; });
                QVERIFY2(row != table.end(), qPrintable(command + " is not in the key table"));
                const QString key = keyOf(a);
                QCOMPARE(row->keys, key.isEmpty() ? QStringList() : QStringList{key});
            }
        }
    }

    // Every section the context help names is a heading of the guide, and
    // every item of both grids' menus has its row and says in one line what
    // it does.
    void topicsAndTips()
    {
        drive::key(Qt::Key_F1);
        QTRY_VERIFY(help() && help()->isVisible());
        const QStringList headings = help()->headings();
        for (const ui::help::Topic &t : ui::help::topics())
            QVERIFY2(headings.contains(QString::fromUtf8(t.section.data(), qsizetype(t.section.size()))),
                     t.name.data());
        for (QMenu *menu : {static_cast<QMenu *>(f().sourceGridMenu()), f().PopupMenu1}) {
            QVERIFY(menu->toolTipsVisible());
            for (const QAction *a : menu->actions()) {
                if (a->isSeparator()) continue;
                const ui::help::Topic *t = ui::help::topicOf(a->objectName().toStdString());
                QVERIFY2(t && !t->tip.empty(), qPrintable(a->objectName()));
                QVERIFY2(!a->statusTip().isEmpty() && !a->statusTip().contains(QLatin1Char('\n')),
                         qPrintable(a->objectName()));
                QVERIFY2(!a->toolTip().isEmpty() && !a->toolTip().contains(QLatin1Char('\n')),
                         qPrintable(a->objectName()));
            }
        }
    }

    // The English guide keeps step with the Ukrainian one: the same headings
    // at the same levels, the same key table, the same pictures.
    void guidesKeepInStep()
    {
        const QString uk = readFile(QStringLiteral(GUIDE_DIR "/guide-uk.md"));
        const QString en = readFile(QStringLiteral(GUIDE_DIR "/guide-en.md"));
        QVERIFY(!uk.isEmpty());
        QVERIFY(!en.isEmpty());
        QCOMPARE(uk, readFile(QStringLiteral(":/help/guide-uk.md")));
        QCOMPARE(headingLevels(en), headingLevels(uk));
        QCOMPARE(pictures(en), pictures(uk));
        const QList<KeyRow> ukKeys = keyTable(uk, "Команди і клавіші");
        const QList<KeyRow> enKeys = keyTable(en, "Commands and keys");
        QCOMPARE(enKeys.size(), ukKeys.size());
        for (qsizetype i = 0; i < ukKeys.size(); ++i) {
            QCOMPARE(enKeys[i].command, ukKeys[i].command);
            QCOMPARE(enKeys[i].keys, ukKeys[i].keys);
        }
    }

    // A screen reader finds every control of the help window by its name.
    void accessibleNames()
    {
        drive::key(Qt::Key_F1);
        QTRY_VERIFY(help() && help()->isVisible());
        QList<QWidget *> controls = help()->findChildren<QWidget *>();
        controls << help();
        int named = 0;
        for (QWidget *w : controls) {
            if (w->focusPolicy() == Qt::NoFocus && w != help() && w != help()->Label_Found) continue;
            if (w->parentWidget() && qobject_cast<QAbstractScrollArea *>(w->parentWidget())) continue; // viewports
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
            QVERIFY(face);
            QVERIFY2(!face->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
            ++named;
        }
        QVERIFY(named >= 5);
    }

    // The search field finds a word, Enter goes to its next match and wraps;
    // a word not in the guide says so.
    void searchFindsAndWraps()
    {
        drive::key(Qt::Key_F1);
        QTRY_VERIFY(help() && help()->isVisible());
        ACTIVATE(help());
        drive::key(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), help()->Edit_Search);
        drive::type(QStringLiteral("М-метод"));
        QTextCursor first = help()->Browser_Guide->textCursor();
        QCOMPARE(first.selectedText(), QStringLiteral("М-метод"));
        QList<int> at{first.selectionStart()};
        for (int i = 0; i < 30; ++i) {
            drive::key(Qt::Key_Return);
            const QTextCursor c = help()->Browser_Guide->textCursor();
            QCOMPARE(c.selectedText().toLower(), QStringLiteral("м-метод"));
            if (c.selectionStart() == at.first()) break;
            at << c.selectionStart();
        }
        QVERIFY2(at.size() > 2, "fewer matches than the guide has");
        QCOMPARE(help()->Browser_Guide->textCursor().selectionStart(), at.first()); // wrapped round
        // Onwards from where the text stood, round once from the start.
        int wraps = 0;
        for (qsizetype i = 1; i < at.size(); ++i)
            wraps += at[i] < at[i - 1];
        QCOMPARE(wraps, at.first() > at.last() ? 1 : 0);
        QVERIFY(help()->Label_Found->text().isEmpty());
        drive::type(QStringLiteral("щщщ"));
        QCOMPARE(help()->Label_Found->text(), QStringLiteral("Не знайдено"));
    }

    // The contents: a click on a section shows it at the top of the text; the
    // last section names the program's version.
    void contentsAndVersion()
    {
        drive::key(Qt::Key_F1);
        QTRY_VERIFY(help() && help()->isVisible());
        ACTIVATE(help());
        QTreeWidget *tree = help()->Tree_Contents;
        const QList<QTreeWidgetItem *> items =
            tree->findItems(QStringLiteral("Ліцензія і версія"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(items.size(), 1);
        tree->scrollToItem(items[0]);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(items[0]).center());
        QCOMPARE(shownSection(), QStringLiteral("Ліцензія і версія"));
        const QString text = help()->Browser_Guide->toPlainText();
        QVERIFY(text.contains(QStringLiteral("Версія програми: ") + ui::appinfo::version()));
        QVERIFY(!text.contains(QStringLiteral("@APP_VERSION@")));
        // Esc closes the window.
        drive::key(Qt::Key_Escape);
        QTRY_VERIFY(!help()->isVisible());
    }
};

QTEST_MAIN(TestWindowHelp)
#include "test_window_help.moc"
