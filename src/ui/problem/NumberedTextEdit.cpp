/*
 * Draws line numbers beside a plain-text editor and marks one line as wrong. The margin is a child
 * widget laid over the strip that setViewportMargins() keeps free; it passes its painting back to
 * the editor, which knows where the text blocks lie. Scrolling and repainting of the text reach
 * the margin through updateRequest, and errorLine_ is the state shared by the tinted background
 * and the bold number.
 */
#include "ui/problem/NumberedTextEdit.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTextBlock>

namespace ui {

namespace {

// Forwards its paint event to paintMargin(), which is public for this reason and must run only
// from here, since a widget can be painted only during its own paint event.
class Margin : public QWidget {
public:
    explicit Margin(NumberedTextEdit *edit) : QWidget(edit), edit_(edit) {}
    QSize sizeHint() const override { return QSize(edit_->marginWidth(), 0); }

protected:
    void paintEvent(QPaintEvent *event) override { edit_->paintMargin(event); }

private:
    NumberedTextEdit *edit_;
};

} // namespace

NumberedTextEdit::NumberedTextEdit(QWidget *parent) : QPlainTextEdit(parent), margin_(new Margin(this))
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Without wrapping a block takes one row on the screen, so each number stands beside a single
    // row.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(marginWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, &NumberedTextEdit::updateMargin);
    // A mark belongs to the text it was found in.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Clearing changes only extra selections, not the text, so this handler does not set
        // itself off again.
        if (errorLine_ != 0) markError(0, 0);
    });
    setViewportMargins(marginWidth(), 0, 0, 0);
}

int NumberedTextEdit::marginWidth() const
{
    int digits = 1;
    // Counts decimal digits: 250 lines give 250, 25, 2, hence 3 digits. At least two are reserved,
    // so the text does not shift when the tenth line is typed.
    for (int max = std::max(1, blockCount()); max >= 10; max /= 10)
        ++digits;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(2, digits);
}

void NumberedTextEdit::markError(int line, int column)
{
    errorLine_ = line;
    if (line > 0) {
        const QTextBlock block = document()->findBlockByNumber(line - 1);
        if (block.isValid()) {
            // Columns count characters; a character beyond the BMP takes two
            // positions of Qt's text.
            const QString text = block.text();
            int position = 0;
            // If a line begins with a character beyond the BMP, column 3 is position 2 + 1 = 3. A
            // column past the end stops at the end of the line.
            for (int c = 1; c < column && position < text.size(); ++c)
                position += text.at(position).isHighSurrogate() ? 2 : 1;
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + std::min(position, int(text.size())));
            const QSignalBlocker quiet(this);
            setTextCursor(cursor);
        }
    }
    showMark();
    // The whole margin is repainted: an updateRequest raised while the cursor moved was blocked,
    // and the bold number may have changed lines.
    margin_->update();
}

void NumberedTextEdit::showMark()
{
    QList<QTextEdit::ExtraSelection> marks;
    if (errorLine_ > 0) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(255, 210, 210));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        mark.cursor = QTextCursor(document()->findBlockByNumber(errorLine_ - 1));
        marks << mark;
    }
    setExtraSelections(marks);
}

// Also reached when the viewport is resized, so the margin widget follows a width newly set by
// setViewportMargins().
void NumberedTextEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect r = contentsRect();
    margin_->setGeometry(QRect(r.left(), r.top(), marginWidth(), r.height()));
}

void NumberedTextEdit::updateMargin(const QRect &rect, int dy)
{
    // A nonzero dy means the text moved by that many pixels, so the margin's pixels move with it;
    // otherwise only the strip level with the changed text is redrawn.
    if (dy != 0)
        margin_->scroll(0, dy);
    else
        margin_->update(0, rect.y(), margin_->width(), rect.height());
}

void NumberedTextEdit::paintMargin(QPaintEvent *event)
{
    QPainter painter(margin_);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber() + 1;
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    // Walks down from the first visible block, each one's top being the bottom of the one before,
    // and stops below the area to repaint. Blocks above that area are stepped over but still
    // counted.
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top()) {
            QFont f = font();
            f.setBold(number == errorLine_);
            painter.setFont(f);
            painter.setPen(number == errorLine_ ? QColor(180, 0, 0) : palette().color(QPalette::PlaceholderText));
            painter.drawText(0, top, margin_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(number));
        }
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
        ++number;
    }
}

} // namespace ui
