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

// Sets the colour a widget draws its text in (window text, text and button
// text) while it is enabled. Children inherit it unless they set their own.
void setTextColour(QWidget *widget, const QColor &colour);
// The system's window-text colour, for children of a coloured container.
QColor windowText();

// Moves a top-level window so that its frame is centred on its screen's
// available area.
void centreOnScreen(QWidget *window);

} // namespace ui::look
