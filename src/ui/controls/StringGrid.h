#pragma once
// A string grid in the manner the table editor and the step log expect:
// cells by (column, row), one fixed header row 0 (shown as the horizontal
// header, so it can never become the current cell), ordinary cells in every
// column, a current cell, an in-cell editing switch (goEditing) and the
// events select cell, key down, key press, enter and exit.
//
// The in-cell editor passes every key to the grid's handlers first (key down
// with a Windows virtual-key code, then key press with the typed character)
// and keeps the current cell's text equal to what is typed, after every change.
#include <QTableView>
#include <functional>

#include "editor/GridAccess.h"

class QLineEdit;

namespace ui {

class StringGridModel;

class StringGrid : public QTableView, public editor::GridAccess {
    Q_OBJECT
public:
    explicit StringGrid(QWidget *parent = nullptr);
    ~StringGrid() override;

    // editor::GridAccess (texts in UTF-8)
    std::string cell(int col, int row) const override;
    void setCell(int col, int row, std::string_view text) override;
    int rowCount() const override;
    void setRowCount(int rows) override;
    int colCount() const override;
    void setColCount(int cols) override;
    void setColWidth(int col, int width) override;
    int col() const override;
    int row() const override;
    bool editing() const override;
    void setEditing(bool on) override;

    QString cellText(int col, int row) const;
    void setCellText(int col, int row, const QString &text);
    void clearRow(int row);
    int colWidth(int col) const;
    void setDefaultColWidth(int width); // 64 unless set
    void setDefaultRowHeight(int height); // 20 unless set

    // Makes (col, row) current as a user's move would: raises onSelectCell first.
    void moveTo(int col, int row);

    // The in-cell editor, or nullptr while it is closed.
    QLineEdit *inplaceEditor() const;
    bool isEditorOpen() const;
    void openEditor();  // only while editing() is on
    void closeEditor();

    // Events. Each runs under the application's error guard.
    // Before the current cell moves to (col, row); every move is raised, a
    // click on the current cell included. canSelect = false refuses the move.
    std::function<void(int col, int row, bool &canSelect)> onSelectCell;
    // key: Windows virtual-key code; replacing it with 0 or 252 (VK_NONAME)
    // makes the grid and its editor ignore the key.
    std::function<void(int &key, Qt::KeyboardModifiers shift)> onKeyDown;
    // key: the typed character (8 backspace, 13 Enter, 27 Esc, 1..26 Ctrl+letter);
    // replacing it with 0 swallows it.
    std::function<void(char32_t &key)> onKeyPress;
    std::function<void()> onEnter;
    std::function<void()> onExit;
};

} // namespace ui
