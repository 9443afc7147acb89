#include "ui/Look.h"

#include <QFontMetrics>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace ui::look {

namespace {

constexpr int pixelHeight(int points) { return (points * 96 + 36) / 72; }

// The layouts' fixed widths were made for MS Sans Serif, a narrow face. A
// fallback face (DejaVu Sans, say) is a fifth wider and would overflow them,
// so it is narrowed to about MS Sans Serif's width: the About box's product
// line must fit its 165-pixel label at 8 pt, as it did there.
int fittingStretch()
{
    static const int stretch = [] {
        const QString sample = QStringLiteral("Лабораторна робота з предмету");
        constexpr int target = 160;
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(pixelHeight(8));
        const int natural = QFontMetrics(f).horizontalAdvance(sample);
        if (natural <= target) return 100;
        int s = std::max(70, 100 * target / natural);
        for (;;) {
            f.setStretch(s);
            if (s <= 70 || QFontMetrics(f).horizontalAdvance(sample) <= target) return s;
            s -= 2;
        }
    }();
    return stretch;
}

} // namespace

QFont font(int points, bool bold)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    // Points at 96 dpi, rounded as the layouts' character heights are.
    f.setPixelSize(pixelHeight(points));
    f.setBold(bold);
    if (const int s = fittingStretch(); s != 100) f.setStretch(s);
    return f;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    // The disabled look keeps the style's greyed text.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(group, role, colour);
    widget->setPalette(p);
}

QColor windowText() { return QPalette().color(QPalette::Active, QPalette::WindowText); }

void centreOnScreen(QWidget *window)
{
    QScreen *s = window->screen();
    if (!s) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(s->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace ui::look
