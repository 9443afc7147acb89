#include "ui/controls/CellDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>

namespace ui {

CellDelegate::Shaped CellDelegate::shape(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(Qt::LeftToRight);
    textOption.setAlignment(Qt::AlignLeft);
    layout.setTextOption(textOption);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setPosition(QPointF(0, 0));
        ++lines;
    }
    layout.endLayout();
    Shaped s;
    s.oneLine = lines == 1;
    if (s.oneLine) {
        const QTextLine line = layout.lineAt(0);
        s.runs = line.glyphRuns();
        s.width = line.naturalTextWidth();
        s.height = line.height();
    }
    return s;
}

bool CellDelegate::isNumberCharacter(char16_t c)
{
    return std::char_traits<char16_t>::find(NumberCharacters, std::size(NumberCharacters) - 1, c) != nullptr;
}

CellDelegate::FontTexts::FontTexts(const QFont &f) : font(f)
{
    // Every ordered pair of number characters, shaped as a cell's text is:
    // if each character always gets the same glyph and moves the pen by the
    // same advance, whatever stands next to it, a number's glyphs are its
    // characters' glyphs at the running sum of their advances.
    const QStringView chars(NumberCharacters, std::size(NumberCharacters) - 1);
    QString probe;
    for (const QChar a : chars)
        for (const QChar b : chars)
            probe.append(a).append(b);
    const Shaped shapedProbe = shape(probe, f);
    if (!shapedProbe.oneLine || shapedProbe.runs.size() != 1) return;
    const QGlyphRun &run = shapedProbe.runs.front();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    if (indexes.size() != probe.size()) return; // a ligature, or a character made of two glyphs
    std::array<bool, 0x80> seen{};
    for (qsizetype i = 0; i < probe.size(); ++i) {
        const char16_t c = probe[i].unicode();
        const qreal next = i + 1 < probe.size() ? positions[i + 1].x() : shapedProbe.width;
        const Glyph g{indexes[i], next - positions[i].x()};
        if (positions[i].y() != positions[0].y()) return;
        if (!seen[c]) {
            seen[c] = true;
            glyphs[c] = g;
        } else if (glyphs[c].index != g.index || glyphs[c].advance != g.advance) {
            return; // kerned, or set otherwise beside some character
        }
    }
    raw = run.rawFont();
    baseline = positions[0].y();
    height = shapedProbe.height;
    direct = true;
}

void CellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem prepared = option;
    initStyleOption(&prepared, index);
    if (paintPlain(painter, prepared)) return;
    const QWidget *widget = prepared.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &prepared, painter, widget);
}

CellDelegate::FontTexts &CellDelegate::fontTexts(const QFont &font) const
{
    auto kept = std::find_if(fonts_.begin(), fonts_.end(), [&](const auto &f) { return f->font == font; });
    if (kept == fonts_.end()) kept = fonts_.insert(kept, std::make_unique<FontTexts>(font));
    return **kept;
}

const CellDelegate::Shaped &CellDelegate::shaped(const QString &text, FontTexts &kept) const
{
    auto &texts = kept.texts;
    if (const auto found = texts.find(text); found != texts.end()) return found->second;
    if (texts.size() >= KeptTexts) texts.clear();

    Shaped s;
    if (kept.direct && std::all_of(text.begin(), text.end(), [](QChar c) { return isNumberCharacter(c.unicode()); })) {
        QList<quint32> indexes;
        QList<QPointF> positions;
        indexes.reserve(text.size());
        positions.reserve(text.size());
        qreal x = 0;
        for (const QChar c : text) {
            const Glyph &g = kept.glyphs[c.unicode()];
            indexes.append(g.index);
            positions.append(QPointF(x, kept.baseline));
            x += g.advance;
        }
        QGlyphRun run;
        run.setRawFont(kept.raw);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        s.runs.append(run);
        s.width = x;
        s.height = kept.height;
    } else {
        s = shape(text, kept.font);
    }
    return texts.emplace(text, std::move(s)).first->second;
}

const QString &CellDelegate::elided(const QString &text, int width, FontTexts &kept) const
{
    auto &texts = kept.elided;
    if (const auto found = texts.find(text); found != texts.end() && found->second.first == width)
        return found->second.second;
    if (texts.size() >= KeptTexts) texts.clear();
    // As the style elides an item's text that is wider than its place.
    QString e = QFontMetrics(kept.font).elidedText(text, Qt::ElideRight, width);
    return (texts[text] = {width, std::move(e)}).second;
}

namespace {

int textMargin(const QStyleOptionViewItem &option)
{
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

} // namespace

bool CellDelegate::textIsCut(const QStyleOptionViewItem &option)
{
    if (option.text.isEmpty()) return false;
    const int room = option.rect.width() - 2 * textMargin(option);
    return QFontMetricsF(option.font).horizontalAdvance(option.text) > room;
}

bool CellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                             const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && index.isValid() && index.data(Qt::ToolTipRole).toString().isEmpty()) {
        QStyleOptionViewItem prepared = option;
        initStyleOption(&prepared, index);
        if (textIsCut(prepared)) {
            QToolTip::showText(event->globalPos(), prepared.text, view, option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

bool CellDelegate::paintPlain(QPainter *painter, const QStyleOptionViewItem &option) const
{
    constexpr auto styled =
        QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText;
    if (option.features & styled) return false;
    if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing)) return false;
    if (option.direction != Qt::LeftToRight) return false;
    const Qt::Alignment across = option.displayAlignment & Qt::AlignHorizontal_Mask;
    if (across != Qt::AlignLeft && across != Qt::AlignLeading) return false;

    const Shaped *text = nullptr;
    FontTexts *kept = nullptr;
    if (!option.text.isEmpty()) {
        kept = &fontTexts(option.font);
        text = &shaped(option.text, *kept);
        if (!text->oneLine) return false;
    }

    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The text's box is placed in the cell as the style places it: from the
    // margin, its height rounded up, aligned in the cell; what does not fit
    // is cut at the cell's edge, or elided at its right end as the style
    // elides it.
    QPointF at;
    bool overflows = false;
    if (text) {
        const QRect textRect = option.rect.adjusted(textMargin(option), 0, -textMargin(option), 0);
        const QSize box(textRect.width(), int(std::ceil(text->height)));
        at = QStyle::alignedRect(Qt::LeftToRight, option.displayAlignment, box, textRect).topLeft();
        if (box.height() > textRect.height()) {
            if (option.textElideMode != Qt::ElideNone) return false;
            overflows = true;
        } else if (text->width > textRect.width()) {
            if (option.textElideMode == Qt::ElideRight) {
                text = &shaped(elided(option.text, textRect.width(), *kept), *kept);
                if (!text->oneLine) return false;
            } else if (option.textElideMode != Qt::ElideNone) {
                return false;
            } else {
                overflows = true;
            }
        }
    }

    // A ground of its own (a pivot's mark), a hover or an alternate row is
    // the style's to paint; a plain cell has none.
    const bool ground = option.backgroundBrush.style() != Qt::NoBrush
                        || (option.features & QStyleOptionViewItem::Alternate)
                        || (option.state & QStyle::State_MouseOver);
    if (ground) style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    if (!text) return true;

    QPalette::ColorGroup group =
        (widget ? widget->isEnabled() : (option.state & QStyle::State_Enabled)) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) group = QPalette::Inactive;

    painter->save();
    painter->setPen(option.palette.color(group, QPalette::Text));
    if (!overflows) {
        for (const QGlyphRun &run : text->runs)
            painter->drawGlyphRun(at, run);
    } else {
        painter->setClipRect(option.rect, Qt::IntersectClip);
        // Glyphs that start past the cell's edge cannot show, but for one
        // reaching back (half a line's height).
        const qreal reach = option.rect.right() + 1 - at.x() + text->height / 2;
        for (const QGlyphRun &run : text->runs) {
            const QList<QPointF> positions = run.positions();
            const auto end =
                std::find_if(positions.begin(), positions.end(), [reach](const QPointF &p) { return p.x() > reach; });
            const auto shown = end - positions.begin();
            if (shown == positions.size()) {
                painter->drawGlyphRun(at, run);
            } else if (shown > 0) {
                const QList<quint32> glyphs = run.glyphIndexes();
                QGlyphRun part = run;
                part.setRawData(glyphs.constData(), positions.constData(), int(shown));
                painter->drawGlyphRun(at, part);
            }
        }
    }
    painter->restore();
    return true;
}

} // namespace ui
