#include "ui/controls/Glyphs.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace ui::glyphs {

namespace {

// The sixteen colours of the classic VGA palette; every picture uses these only.
namespace c {
const QColor black(0x00, 0x00, 0x00), maroon(0x80, 0x00, 0x00), green(0x00, 0x80, 0x00), olive(0x80, 0x80, 0x00),
    navy(0x00, 0x00, 0x80), purple(0x80, 0x00, 0x80), teal(0x00, 0x80, 0x80), silver(0xc0, 0xc0, 0xc0),
    gray(0x80, 0x80, 0x80), red(0xff, 0x00, 0x00), lime(0x00, 0xff, 0x00), yellow(0xff, 0xff, 0x00),
    blue(0x00, 0x00, 0xff), fuchsia(0xff, 0x00, 0xff), aqua(0x00, 0xff, 0xff), white(0xff, 0xff, 0xff);
}

constexpr int GlyphSize = 18;

QImage draw(int size, const std::function<void(QPainter &)> &paint)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false); // hard pixels, palette colours only
    paint(painter);
    painter.end();
    return image;
}

void box(QPainter &p, int x, int y, int w, int h, const QColor &fill, const QColor &outline)
{
    p.fillRect(x, y, w, h, outline);
    p.fillRect(x + 1, y + 1, w - 2, h - 2, fill);
}

// The greyed look of a disabled button: the dark strokes of the picture in
// grey over a white copy one pixel down and right; light areas vanish.
QPixmap greyed(const QImage &source)
{
    QImage out(source.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    auto dark = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= source.width() || y >= source.height()) return false;
        const QRgb px = source.pixel(x, y);
        return qAlpha(px) > 0 && qGray(px) < 192;
    };
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            if (dark(x, y))
                out.setPixel(x, y, c::gray.rgb());
            else if (dark(x - 1, y - 1))
                out.setPixel(x, y, c::white.rgb());
        }
    return QPixmap::fromImage(out);
}

Pair pair(const std::function<void(QPainter &)> &paint)
{
    const QImage image = draw(GlyphSize, paint);
    return {QPixmap::fromImage(image), greyed(image)};
}

} // namespace

// A pocket calculator: a display and a keypad.
Pair calculate()
{
    return pair([](QPainter &p) {
        box(p, 3, 0, 12, 18, c::silver, c::black);
        box(p, 5, 2, 8, 4, c::lime, c::green);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const bool equals = row == 2 && col == 2;
                p.fillRect(5 + 3 * col, 8 + 3 * row, 2, 2, equals ? c::red : c::navy);
            }
    });
}

// Two upright bars.
Pair pause()
{
    return pair([](QPainter &p) {
        box(p, 4, 3, 4, 12, c::blue, c::navy);
        box(p, 10, 3, 4, 12, c::blue, c::navy);
    });
}

// A red square.
Pair stop()
{
    return pair([](QPainter &p) { box(p, 3, 3, 12, 12, c::red, c::maroon); });
}

// A blank page with a folded corner.
Pair newRun()
{
    return pair([](QPainter &p) {
        const QPolygon page({QPoint(3, 1), QPoint(10, 1), QPoint(14, 5), QPoint(14, 16), QPoint(3, 16)});
        p.setPen(c::black);
        p.setBrush(c::white);
        p.drawPolygon(page);
        const QPolygon fold({QPoint(10, 1), QPoint(10, 5), QPoint(14, 5)});
        p.setBrush(c::silver);
        p.drawPolygon(fold);
    });
}

// A blue disc with a white "i".
Pair about()
{
    return pair([](QPainter &p) {
        p.setPen(c::navy);
        p.setBrush(c::blue);
        p.drawEllipse(1, 1, 15, 15);
        p.fillRect(8, 4, 2, 2, c::white);
        p.fillRect(8, 7, 2, 6, c::white);
        p.fillRect(7, 7, 1, 1, c::white);
        p.fillRect(7, 13, 4, 1, c::white);
    });
}

// An open door: the dark doorway and the door swung out on its hinges.
Pair exit()
{
    return pair([](QPainter &p) {
        box(p, 4, 1, 10, 16, c::black, c::gray);
        const QPolygon door({QPoint(4, 1), QPoint(10, 3), QPoint(10, 17), QPoint(4, 16)});
        p.setPen(c::black);
        p.setBrush(c::olive);
        p.drawPolygon(door);
        p.fillRect(8, 9, 1, 2, c::yellow);
    });
}

// A green tick.
Pair ok()
{
    return pair([](QPainter &p) {
        QPen pen(c::green, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        p.setPen(pen);
        p.drawPolyline(QPolygon({QPoint(3, 9), QPoint(7, 13), QPoint(15, 4)}));
    });
}

// A small table: a teal header row, a grey label column, numbers in the cells
// and one cell marked, the pivot.
QPixmap programIcon()
{
    return QPixmap::fromImage(draw(32, [](QPainter &p) {
        box(p, 1, 3, 30, 26, c::white, c::black);
        p.fillRect(2, 4, 28, 5, c::teal);
        p.fillRect(2, 9, 7, 19, c::silver);
        p.fillRect(16, 15, 7, 5, c::yellow);
        p.setPen(c::gray);
        for (int x = 9; x < 30; x += 7)
            p.drawLine(x, 4, x, 27);
        for (int y = 9; y < 28; y += 6)
            p.drawLine(2, y, 29, y);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                p.fillRect(11 + 7 * col, 12 + 6 * row, 4, 1, row == 1 && col == 1 ? c::red : c::navy);
        p.fillRect(3, 12, 4, 1, c::black);
        p.fillRect(3, 18, 4, 1, c::black);
        p.fillRect(3, 24, 4, 1, c::black);
    }));
}

} // namespace ui::glyphs
