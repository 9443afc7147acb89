#pragma once
// A plain-text editor with the line numbers in a margin on its left and one
// line that can be marked as the line of an error (the margin's number in
// bold, the line's background tinted) until the text changes.
#include <QPlainTextEdit>

namespace ui {

class NumberedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NumberedTextEdit(QWidget *parent = nullptr);

    // Marks the line (from 1) and puts the cursor at the column (from 1,
    // in characters); 0 clears the mark.
    void markError(int line, int column);
    int errorLine() const { return errorLine_; }

    int marginWidth() const;
    void paintMargin(QPaintEvent *event);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateMargin(const QRect &rect, int dy);
    void showMark();

    QWidget *margin_;
    int errorLine_ = 0;
};

} // namespace ui
