#pragma once
// The fonts and colours of the windows' layouts. Sizes are given as the
// layouts give them, in points at 96 dots per inch, and set as the character
// height in pixels they stand for (8 pt = 11 px, 9 pt = 12 px, 10 pt = 13 px),
// so the fixed pixel positions of the layouts hold at any screen resolution.
#include <QColor>
#include <QFont>

class QWidget;

namespace ui::look {

// "MS Sans Serif"; where it is missing, fontconfig picks a sans-serif face
// with Cyrillic glyphs in its place.
QFont font(int points, bool bold = false);

inline const QColor maroon{0x80, 0x00, 0x00};
inline const QColor blue{0x00, 0x00, 0xFF};
inline const QColor purple{0x80, 0x00, 0x80};

// The marks over the step log: the pivot's column and row, and the pivot
// element; a fraction whose 80-bit value differs from it, and the corner
// that flags that cell.
inline const QColor pivotLine{0xFF, 0xF1, 0xB8};
inline const QColor pivotElement{0xFF, 0xC0, 0x4C};
inline const QColor differsFill{0xFF, 0xE8, 0xC8};
inline const QColor differsCorner{0xC8, 0x00, 0x00};
// The title row of a printed table.
inline const QColor titleRowShade{0xE8, 0xE8, 0xE8};

// Paddings, in pixels.
inline constexpr int groupBoxMargin = 2;      // around a grid inside its group box
inline constexpr int cellTextRoom = 8;        // around a cell's text, as the grids leave it
inline constexpr int maxFractionColumn = 320; // the widest a column gets for its fractions
inline constexpr int differsCornerSize = 6;
inline constexpr int printedCellPadding = 4; // either side of a printed cell's text, at 96 dpi

// Sets the colour a widget draws its text in (window text, text and button
// text) while it is enabled. Children inherit it unless they set their own.
void setTextColour(QWidget *widget, const QColor &colour);
// The system's window-text colour, for children of a coloured container.
QColor windowText();

// Moves a top-level window so that its frame is centred on its screen's
// available area.
void centreOnScreen(QWidget *window);

} // namespace ui::look
