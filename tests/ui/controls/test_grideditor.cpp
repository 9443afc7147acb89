// The string grid's in-cell editor driven by real key and mouse events:
// opening over the old text, the key filter, the clipboard that never
// pastes, closing, and Enter and Esc left to the window.
#include <QClipboard>
#include <QShortcut>
#include <QSignalSpy>

#include "ControlsFixture.h"

using ui::StringGrid;

namespace {

// The source grid's kind of filter: digits, comma, minus and backspace pass.
void numberFilter(char32_t &key)
{
    // Passing means leaving the key alone; anything else is set to 0, which marks it as swallowed.
    // Enter (13), Esc (27) and the control codes of other Ctrl+letters are zeroed too, and so is
    // the decimal point.
    const bool pass = key == 8 || key == U',' || key == U'-' || (key >= U'0' && key <= U'9');
    if (!pass) key = 0;
}

} // namespace

Q_DECLARE_METATYPE(Qt::Key)

class TestGridEditor : public QObject, private ControlsFixture {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { finish(); }

    void typedCharacterOpensEditorOverOldText();
    void editorOpensOverTheOldText_data();
    void editorOpensOverTheOldText();
    void cellFollowsEditorAfterEveryChange();
    void swallowedCharactersNeverReachCell();
    void autoRepeatGoesThroughFilter();
    void clipboardNeverPastes_data();
    void clipboardNeverPastes();
    void middleButtonNeverPastes();
    void navigationClosesEditor_data();
    void navigationClosesEditor();
    void editingOffClosesAndKeepsClosed();
    void programmaticWriteUpdatesOpenEditor();
    void enterAndEscLeftToWindow();
    void enterReachesDefaultShortcutOnlyWhenGridDoesNotTakeIt();
};

// --- editing ----------------------------------------------------------------

void TestGridEditor::typedCharacterOpensEditorOverOldText()
{
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.setCellText(1, 2, QStringLiteral("77"));
    grid.setCellText(1, 3, QStringLiteral("88"));
    grid.moveTo(1, 2);
    w->focusGrid();
    GridWindow::type(QStringLiteral("5"));
    QVERIFY(grid.isEditorOpen());
    QCOMPARE(QApplication::focusWidget(), grid.inplaceEditor());
    // The old "77" goes with the first character: the result is "5", not "775", and the cell has
    // it while the editor is still open.
    QCOMPARE(grid.inplaceEditor()->text(), QStringLiteral("5"));
    QCOMPARE(grid.cellText(1, 2), QStringLiteral("5"));
    GridWindow::type(QStringLiteral("6"));
    QCOMPARE(grid.cellText(1, 2), QStringLiteral("56"));

    // Backspace in a closed cell empties it, as the whole old text is replaced.
    GridWindow::key(Qt::Key_Down);
    QVERIFY(!grid.isEditorOpen());
    GridWindow::key(Qt::Key_Backspace);
    QVERIFY(grid.isEditorOpen());
    QCOMPARE(grid.cellText(1, 3), QString());

    // A swallowed character opens nothing.
    GridWindow::key(Qt::Key_Up);
    // Set only after Up has closed the editor on the cell below, so the filter meets a closed cell
    // whose "56" must survive.
    w->keyPressFilter = [](char32_t &k) { k = 0; };
    GridWindow::type(QStringLiteral("9"));
    QVERIFY(!grid.isEditorOpen());
    QCOMPARE(grid.cellText(1, 2), QStringLiteral("56"));
}

void TestGridEditor::editorOpensOverTheOldText_data()
{
    QTest::addColumn<QString>("how");
    // The typed "3" tells the ways of opening apart: with the cursor behind "12" and nothing
    // selected it is appended, giving "123"; with "12" selected it replaces it.
    QTest::addColumn<QString>("afterTyping");
    // clang-format off
    QTest::newRow("f2") << "f2" << "123";
    // A click on the current cell selects the old text: typing replaces it.
    QTest::newRow("click on current cell") << "click" << "3";
    QTest::newRow("double click on another cell") << "double" << "123";
    QTest::newRow("enter") << "enter" << "123";
    // clang-format on
}

void TestGridEditor::editorOpensOverTheOldText()
{
    QFETCH(QString, how);
    QFETCH(QString, afterTyping);
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.setCellText(3, 2, QStringLiteral("12"));
    // The double click has to land on a cell that isn't current, so that row starts in column 0;
    // the others start on the target itself.
    grid.moveTo(how == QLatin1String("double") ? 0 : 3, 2);
    w->focusGrid();
    if (how == QLatin1String("f2"))
        GridWindow::key(Qt::Key_F2);
    else if (how == QLatin1String("click"))
        w->click(3, 2);
    else if (how == QLatin1String("enter"))
        GridWindow::key(Qt::Key_Return);
    else
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.cellRect(3, 2).center());
    QVERIFY(grid.isEditorOpen());
    QCOMPARE(grid.col(), 3);
    QCOMPARE(grid.inplaceEditor()->text(), QStringLiteral("12"));
    QCOMPARE(grid.inplaceEditor()->hasSelectedText(), how == QLatin1String("click"));
    QCOMPARE(grid.inplaceEditor()->cursorPosition(), 2);
    QCOMPARE(grid.inplaceEditor()->geometry(), grid.cellRect(3, 2));
    GridWindow::type(QStringLiteral("3"));
    QCOMPARE(grid.cellText(3, 2), afterTyping);
}

// Plays one editing session and notes the cell after each change, so one that reaches the cell
// late or not at all shows up at its own place in the list.
void TestGridEditor::cellFollowsEditorAfterEveryChange()
{
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.moveTo(2, 1);
    w->focusGrid();
    QStringList texts;
    for (const QChar ch : QStringLiteral("-12,5")) {
        GridWindow::type(QString(ch));
        texts << grid.cellText(2, 1);
    }
    // From "-12,5": Backspace leaves "-12,", Home and Delete take the minus, then End and Left put
    // the cursor before the comma, so 7 gives "127,".
    GridWindow::key(Qt::Key_Backspace);
    texts << grid.cellText(2, 1);
    GridWindow::key(Qt::Key_Home);
    GridWindow::key(Qt::Key_Delete);
    texts << grid.cellText(2, 1);
    GridWindow::key(Qt::Key_End);
    GridWindow::key(Qt::Key_Left);
    GridWindow::type(QStringLiteral("7"));
    texts << grid.cellText(2, 1);
    GridWindow::key(Qt::Key_Home, Qt::ShiftModifier); // "127" selected
    GridWindow::type(QStringLiteral("8"));
    texts << grid.cellText(2, 1);
    GridWindow::key(Qt::Key_Home);
    GridWindow::key(Qt::Key_End, Qt::ShiftModifier); // the whole "8," selected
    GridWindow::type(QStringLiteral("9"));
    texts << grid.cellText(2, 1);
    GridWindow::key(Qt::Key_End);
    GridWindow::key(Qt::Key_Left, Qt::ShiftModifier);
    GridWindow::key(Qt::Key_Delete);
    texts << grid.cellText(2, 1);
    QCOMPARE(texts, (QStringList{"-", "-1", "-12", "-12,", "-12,5", "-12,", "12,", "127,", "8,", "9", ""}));
}

void TestGridEditor::swallowedCharactersNeverReachCell()
{
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.moveTo(1, 1);
    w->focusGrid();
    w->keyPressFilter = numberFilter;
    // Of these nine characters 1, 2 and 3 pass; the letters, the blank, the plus and the point are
    // zeroed, which leaves "123".
    GridWindow::type(QStringLiteral("1a2 b+3.x"));
    // Z is the 26th letter, so Ctrl+Z arrives as 26; if it got past the filter as an undo, "123"
    // would not survive.
    GridWindow::key(Qt::Key_Z, Qt::ControlModifier);
    GridWindow::key(Qt::Key_Return);
    GridWindow::key(Qt::Key_Escape);
    QCOMPARE(grid.cellText(1, 1), QStringLiteral("123"));
    // Ctrl+letters reach the filter as control characters, and are swallowed.
    QVERIFY(w->log.contains(QStringLiteral("press 26")));
    // Characters that pass in a closed cell open the editor over the old text.
    GridWindow::key(Qt::Key_Down);
    grid.setCellText(1, 2, QStringLiteral("4"));
    GridWindow::type(QStringLiteral("q"));
    QVERIFY(!grid.isEditorOpen());
    GridWindow::type(QStringLiteral("-8"));
    QCOMPARE(grid.cellText(1, 2), QStringLiteral("-8"));
}

void TestGridEditor::autoRepeatGoesThroughFilter()
{
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.moveTo(1, 1);
    w->focusGrid();
    w->keyPressFilter = numberFilter;
    for (int i = 0; i < 3; ++i) {
        // The first 7 is a fresh press and the next two are auto-repeats, while x is sent as a
        // repeat each time. The focus widget is looked up for every event because the first 7
        // moves the focus from the grid to the editor it opens.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"), i > 0);
        QApplication::sendEvent(QApplication::focusWidget(), &repeat);
        QKeyEvent repeatX(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
        QApplication::sendEvent(QApplication::focusWidget(), &repeatX);
    }
    QCOMPARE(grid.cellText(1, 1), QStringLiteral("777"));
    // Three sevens and three x: the handler is asked about a swallowed repeat as well.
    QCOMPARE(w->events(QStringLiteral("press")).size(), 6);
}

void TestGridEditor::clipboardNeverPastes_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("mods");
    // clang-format off
    QTest::newRow("ctrl+v") << Qt::Key_V << int(Qt::ControlModifier);
    QTest::newRow("shift+insert") << Qt::Key_Insert << int(Qt::ShiftModifier);
    QTest::newRow("ctrl+z") << Qt::Key_Z << int(Qt::ControlModifier);
    QTest::newRow("ctrl+shift+z") << Qt::Key_Z << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("ctrl+y") << Qt::Key_Y << int(Qt::ControlModifier);
    QTest::newRow("ctrl+x") << Qt::Key_X << int(Qt::ControlModifier);
    QTest::newRow("shift+delete") << Qt::Key_Delete << int(Qt::ShiftModifier);
    QTest::newRow("ctrl+a then type") << Qt::Key_A << int(Qt::ControlModifier);
    // clang-format on
}

// With no key filter at all, every key reaches the editor: still no text but
// typed characters gets into the cell.
void TestGridEditor::clipboardNeverPastes()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, mods);

    // No row types a 9, so one found in the cell later can only have come from the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("999"));
    StringGrid &grid = *w->grid;
    grid.onKeyPress = nullptr;
    grid.onKeyDown = nullptr;
    grid.setEditing(true);
    grid.moveTo(1, 1);
    w->focusGrid();
    GridWindow::type(QStringLiteral("12"));
    GridWindow::key(Qt::Key_Left, Qt::ShiftModifier); // "2" selected
    GridWindow::key(key, Qt::KeyboardModifiers(mods));
    const QString afterKey = grid.cellText(1, 1);
    // Shift+Delete alone may change the cell: it may delete the selected "2" and leave "1". It
    // must not act as a cut, though, which would put "2" on the clipboard in place of "999".
    QVERIFY2(afterKey == QStringLiteral("12") || (key == Qt::Key_Delete && afterKey == QStringLiteral("1")),
             qPrintable(afterKey));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("999"));
    GridWindow::type(QStringLiteral("3"));
    // What the 3 replaces depends on what the key left selected, so the exact text isn't compared.
    QVERIFY(!grid.cellText(1, 1).contains(QStringLiteral("9")));
}

void TestGridEditor::middleButtonNeverPastes()
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("999"));
    // Only some platforms, X11 among them, have a selection clipboard, and there a middle click
    // pastes from it rather than from the ordinary one.
    if (clipboard->supportsSelection()) clipboard->setText(QStringLiteral("999"), QClipboard::Selection);
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.moveTo(1, 1);
    w->focusGrid();
    GridWindow::type(QStringLiteral("4"));
    QTest::mouseClick(grid.inplaceEditor(), Qt::MiddleButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(grid.cellText(1, 1), QStringLiteral("4"));
    // The other ways in for text that wasn't typed are shut as well: the edit menu with its Paste,
    // drag and drop, and input methods.
    QCOMPARE(grid.inplaceEditor()->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!grid.inplaceEditor()->acceptDrops());
    QVERIFY(!grid.inplaceEditor()->testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodEvent im;
    // Sent straight to the editor, the commit arrives although input methods are off for it, so
    // the editor itself has to ignore the text.
    im.setCommitString(QStringLiteral("999"));
    QApplication::sendEvent(grid.inplaceEditor(), &im);
    QCOMPARE(grid.cellText(1, 1), QStringLiteral("4"));
}

void TestGridEditor::navigationClosesEditor_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("mods");
    // The cell expected after the key, starting from column 2, row 2. Up and Page Up both stop at
    // row 1, and Ctrl+Home goes to column 0, row 1: none of these keys enters row 0.
    QTest::addColumn<int>("endCol");
    QTest::addColumn<int>("endRow");
    // clang-format off
    QTest::newRow("down") << Qt::Key_Down << 0 << 2 << 3;
    QTest::newRow("up") << Qt::Key_Up << 0 << 2 << 1;
    QTest::newRow("page up") << Qt::Key_PageUp << 0 << 2 << 1;
    QTest::newRow("page down") << Qt::Key_PageDown << 0 << 2 << 4;
    QTest::newRow("tab") << Qt::Key_Tab << 0 << 3 << 2;
    QTest::newRow("shift+tab") << Qt::Key_Tab << int(Qt::ShiftModifier) << 1 << 2;
    QTest::newRow("ctrl+home") << Qt::Key_Home << int(Qt::ControlModifier) << 0 << 1;
    // clang-format on
}

void TestGridEditor::navigationClosesEditor()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, mods);
    QFETCH(int, endCol);
    QFETCH(int, endRow);

    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.moveTo(2, 2);
    w->focusGrid();
    GridWindow::type(QStringLiteral("42"));
    QVERIFY(grid.isEditorOpen());
    // Cleared after the typing, so the log holds only what the navigation key causes: exactly one
    // selection, that of the cell it ends on.
    w->log.clear();
    GridWindow::key(key, Qt::KeyboardModifiers(mods));
    QVERIFY(!grid.isEditorOpen());
    QCOMPARE(grid.col(), endCol);
    QCOMPARE(grid.row(), endRow);
    QCOMPARE(w->events(QStringLiteral("select")), QStringList{QStringLiteral("select %1,%2").arg(endCol).arg(endRow)});
    QCOMPARE(grid.cellText(2, 2), QStringLiteral("42"));
    QCOMPARE(QApplication::focusWidget(), &grid);
    // The focus passes from the editor back to its grid, which must not count as leaving the grid.
    QVERIFY(!w->log.contains(QStringLiteral("exit")));
}

void TestGridEditor::editingOffClosesAndKeepsClosed()
{
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.moveTo(1, 1);
    w->focusGrid();
    GridWindow::type(QStringLiteral("5"));
    QVERIFY(grid.isEditorOpen());
    grid.setEditing(false);
    QVERIFY(!grid.isEditorOpen());
    QCOMPARE(grid.inplaceEditor(), nullptr);
    QCOMPARE(QApplication::focusWidget(), &grid);
    // With editing off, each way of opening is tried in turn: a character, F2, Enter, a click on
    // the current cell and a double click.
    GridWindow::type(QStringLiteral("6"));
    GridWindow::key(Qt::Key_F2);
    GridWindow::key(Qt::Key_Return);
    w->click(1, 1);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.cellRect(1, 1).center());
    QVERIFY(!grid.isEditorOpen());
    QCOMPARE(grid.cellText(1, 1), QStringLiteral("5"));
    // The select-cell handler may switch editing on for the cell it selects.
    grid.onSelectCell = [&grid](int, int, bool &) { grid.setEditing(true); };
    // The cell is already current and editing is still off when the mouse goes down. The handler
    // therefore has to run, and its change has to be noticed, within this same click.
    w->click(1, 1);
    QVERIFY(grid.isEditorOpen());
}

void TestGridEditor::programmaticWriteUpdatesOpenEditor()
{
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.moveTo(1, 1);
    w->focusGrid();
    GridWindow::type(QStringLiteral("5"));
    // A write from code to the cell being edited must replace the editor's text, or the editor
    // would go on showing the old "5". The write to column 2 below must leave it alone.
    grid.setCell(1, 1, "0");
    QCOMPARE(grid.inplaceEditor()->text(), QStringLiteral("0"));
    grid.setCellText(2, 1, QStringLiteral("other"));
    QCOMPARE(grid.inplaceEditor()->text(), QStringLiteral("0"));
}

// Enter and Esc in the open editor: the handlers see them, the editor keeps
// its text and stays open, and the key travels on to the window.
void TestGridEditor::enterAndEscLeftToWindow()
{
    // A key press that no child accepts is passed up to its parents, so this override sees just
    // what the editor and the grid let through. It doesn't call the base class; it only records.
    struct Window : GridWindow {
        QStringList reached;
        void keyPressEvent(QKeyEvent *e) override { reached << QKeySequence(e->key()).toString(); }
    } win;
    QVERIFY(win.show());
    StringGrid &grid = *win.grid;
    grid.setEditing(true);
    grid.moveTo(1, 1);
    win.focusGrid();
    GridWindow::type(QStringLiteral("12"));
    win.log.clear();
    GridWindow::key(Qt::Key_Return);
    GridWindow::key(Qt::Key_Escape);
    QCOMPARE(win.log, (QStringList{"down 13", "press 13", "down 27", "press 27"}));
    QCOMPARE(win.reached, (QStringList{"Return", "Esc"}));
    QVERIFY(grid.isEditorOpen());
    QCOMPARE(grid.cellText(1, 1), QStringLiteral("12"));

    // The grid itself takes Enter only while editing is on.
    GridWindow::key(Qt::Key_Down);
    win.reached.clear();
    QVERIFY(grid.takesEnter());
    // Swallowing the character keeps Enter from opening the editor, but the grid must still hold
    // on to the key: nothing reaches the window.
    win.keyPressFilter = [](char32_t &k) { k = 0; };
    GridWindow::key(Qt::Key_Return);
    QCOMPARE(win.reached, QStringList{});
    grid.setEditing(false);
    QVERIFY(!grid.takesEnter());
    // The filter above still zeroes both keys. With editing off that no longer matters, and they
    // travel on to the window.
    GridWindow::key(Qt::Key_Return);
    GridWindow::key(Qt::Key_Escape);
    QCOMPARE(win.reached, (QStringList{"Return", "Esc"}));
}

// A window shortcut on Enter (the default button) fires instead of the key
// reaching the open editor or a grid without editing, never from a grid
// that takes Enter.
void TestGridEditor::enterReachesDefaultShortcutOnlyWhenGridDoesNotTakeIt()
{
    StringGrid &grid = *w->grid;
    int pressed = 0;
    QShortcut shortcut(QKeySequence(Qt::Key_Return), w.get());
    connect(&shortcut, &QShortcut::activated, [&pressed] { ++pressed; });
    // Before matching shortcuts Qt offers the key to the focus widget as a ShortcutOverride event;
    // if that is accepted, the shortcut stays silent and the key is delivered as an ordinary
    // press. The counts below show who claims Enter in each state.
    grid.setEditing(true);
    w->focusGrid();
    GridWindow::key(Qt::Key_Return); // opens the editor: the grid takes it
    QCOMPARE(pressed, 0);
    QVERIFY(grid.isEditorOpen());
    w->log.clear();
    GridWindow::key(Qt::Key_Return);
    QCOMPARE(pressed, 1);
    QCOMPARE(w->log, QStringList{}); // the default button took it before the grid
    // This closes the open editor too, so the next Enter is aimed at the grid itself.
    grid.setEditing(false);
    GridWindow::key(Qt::Key_Return);
    QCOMPARE(pressed, 2);
    shortcut.setEnabled(false); // a disabled default button leaves Enter to the grid
    GridWindow::key(Qt::Key_Return);
    QCOMPARE(pressed, 2);
    // One pair, though Enter was pressed three times since the log was cleared: the two that fired
    // the shortcut never got to the grid's handlers.
    QCOMPARE(w->log, (QStringList{"down 13", "press 13"}));
}

QTEST_MAIN(TestGridEditor)
#include "test_grideditor.moc"
