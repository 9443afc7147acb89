#include "ui/controls/BitmapButton.h"

#include <QFocusEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

namespace {

// The caption as shown: "&&" is a literal ampersand, a lone "&" marks the
// access key and is not drawn.
QString shownCaption(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) out += QLatin1Char('&');
            ++i;
            if (i < caption.size() && caption[i] != QLatin1Char('&')) out += caption[i];
            continue;
        }
        out += caption[i];
    }
    return out;
}

QSize logicalSize(const QPixmap &pixmap)
{
    return pixmap.isNull() ? QSize() : (pixmap.deviceIndependentSize()).toSize();
}

} // namespace

BitmapButton::BitmapButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

void BitmapButton::setGlyph(const QPixmap &enabled, const QPixmap &disabled)
{
    glyph_ = enabled;
    disabledGlyph_ = disabled;
    updateGeometry();
    update();
}

void BitmapButton::setSpacing(int pixels)
{
    spacing_ = pixels;
    updateGeometry();
    update();
}

int BitmapButton::spacing() const { return spacing_; }

QChar BitmapButton::accessKey() const
{
    const QString caption = text();
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1];
        ++i;
    }
    return {};
}

// Glyph, gap and caption side by side, centred as one block; the block moves
// one pixel down and right while the button is pressed.
void BitmapButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QPixmap &glyph = (!isEnabled() && !disabledGlyph_.isNull()) ? disabledGlyph_ : glyph_;
    const QSize glyphSize = logicalSize(glyph);
    const QString caption = text();
    const int textWidth = caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(shownCaption(caption));
    const int gap = (!glyph.isNull() && textWidth > 0) ? spacing_ : 0;
    const int blockWidth = glyphSize.width() + gap + textWidth;
    const int shift = (isDown() || isChecked()) ? 1 : 0;
    int x = (width() - blockWidth) / 2 + shift;

    if (!glyph.isNull()) {
        painter.drawPixmap(x, (height() - glyphSize.height()) / 2 + shift, glyph);
        x += glyphSize.width() + gap;
    }
    if (textWidth > 0) {
        const QRect textRect(x, shift, textWidth + 1, height());
        style()->drawItemText(&painter, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), caption, QPalette::ButtonText);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

QSize BitmapButton::sizeHint() const
{
    const QSize glyphSize = logicalSize(glyph_);
    const QString caption = shownCaption(text());
    const int textWidth = caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption);
    const int gap = (!glyph_.isNull() && textWidth > 0) ? spacing_ : 0;
    const int width = glyphSize.width() + gap + textWidth + 16;
    const int height = std::max(glyphSize.height(), fontMetrics().height()) + 8;
    return QSize(std::max(width, 75), std::max(height, 25));
}

} // namespace ui
