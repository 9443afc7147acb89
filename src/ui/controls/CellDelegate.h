#pragma once
// The painter of a string grid's cells. It paints a cell exactly as the
// style's item view painting does, but keeps each text shaped: the style
// shapes a cell's text anew (more than once) on every paint, and with a log
// a hundred columns wide that was most of a repaint's time. A number is set
// from its characters' glyphs and advances without shaping at all, once a
// font is found to place them so (no kerning, no ligatures among them), and
// of a number wider than its cell only the glyphs that can show are drawn.
// In a grid that elides, a text wider than its cell ends in «…» as the style
// would end it (a cut number must not read as another number), set from its
// kept elided text; its tooltip is then the whole text.
//
// A plain cell (one line of text, left-aligned, not selected, focused or
// being edited, no check box or icon, not wrapped) is painted from its kept
// glyphs; every other cell is painted by the style itself.
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>
#include <QStyledItemDelegate>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ui {

class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A cell's own tooltip, or else its whole text when the cell cuts it.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    // The text of the cell does not fit its width (so it is elided or cut).
    static bool textIsCut(const QStyleOptionViewItem &option);

private:
    // A bound on the texts kept for one font; past it they are dropped and
    // set again as cells are painted (a scroll through a long log).
    static constexpr std::size_t KeptTexts = 8192;
    // The characters of a number as the grid writes it.
    static constexpr char16_t NumberCharacters[] = u"0123456789,.-+/E ";

    // A text on one line, its glyphs placed from the line's top left.
    struct Shaped {
        QList<QGlyphRun> runs; // a run per font the text needed
        qreal width = 0;       // the line's natural width
        qreal height = 0;
        bool oneLine = true;
    };

    struct TextHash {
        std::size_t operator()(const QString &s) const noexcept { return qHash(s); }
    };
    // A number character's glyph and advance, when the font sets numbers directly.
    struct Glyph {
        quint32 index = 0;
        qreal advance = 0;
    };
    struct FontTexts {
        explicit FontTexts(const QFont &f);
        QFont font;
        bool direct = false;
        QRawFont raw;
        qreal baseline = 0, height = 0;
        std::array<Glyph, 0x80> glyphs{}; // by character
        std::unordered_map<QString, Shaped, TextHash> texts;
        // A text's elided form and the width it was elided to.
        std::unordered_map<QString, std::pair<int, QString>, TextHash> elided;
    };

    // Laid out as the style lays out an item's text: no wrapping, left to right.
    static Shaped shape(const QString &text, const QFont &font);
    static bool isNumberCharacter(char16_t c);
    bool paintPlain(QPainter *painter, const QStyleOptionViewItem &option) const;
    FontTexts &fontTexts(const QFont &font) const;
    const Shaped &shaped(const QString &text, FontTexts &kept) const;
    const QString &elided(const QString &text, int width, FontTexts &kept) const;

    mutable std::vector<std::unique_ptr<FontTexts>> fonts_; // few: the grid's font and a bold one
};

} // namespace ui
