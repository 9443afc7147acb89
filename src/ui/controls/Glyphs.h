#pragma once
// The program's own pictures, drawn in code: 18 x 18 button glyphs in a
// 16-colour palette (an enabled and a greyed disabled look) and the 32 x 32
// program icon.
#include <QPixmap>

namespace ui::glyphs {

struct Pair {
    QPixmap enabled;
    QPixmap disabled;
};

Pair calculate(); // Розрахувати
Pair pause();     // Пауза
Pair stop();      // Стоп
Pair newRun();    // Новий розрахунок
Pair about();     // Про програму...
Pair exit();      // Вихід (the close glyph)
Pair ok();        // the About box's OK
QPixmap programIcon();

} // namespace ui::glyphs
