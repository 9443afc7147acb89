// The bitmap button and the drawn glyphs: the access key, the glyph drawn
// for the button's state, the sixteen colours.
#include <QPushButton>
#include <cstring>
#include <set>

#include "ControlsFixture.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/Glyphs.h"

// Renders the picture button and the drawn glyphs into images and judges them by their pixels, so
// a wrong offset or a stray shade fails. QTest calls init and cleanup around each test function
// and each data row, which puts the fixture's start and finish around them. The button is given
// plain red and blue pictures made on the spot; the glyph test walks the real pictures in both
// looks, then the program icon.
class TestBitmapButton : public QObject, private ControlsFixture {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { finish(); }

    void buttonAccessKey_data();
    void buttonAccessKey();
    void buttonDrawsGlyphForItsState();
    void glyphsUseSixteenColours();
};

// --- buttons and pictures ---------------------------------------------------

void TestBitmapButton::buttonAccessKey_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    // clang-format off
    QTest::newRow("first letter") << "&Розрахувати" << "Р";
    QTest::newRow("inner letter") << "Про &програму..." << "п";
    QTest::newRow("none") << "Стоп" << "";
    QTest::newRow("escaped ampersand") << "A && B" << "";
    // Both signs of the pair must be skipped together; a scan that took the second one for a
    // marker would answer with the blank.
    QTest::newRow("after escaped ampersand") << "A && &B" << "B";
    // clang-format on
}

void TestBitmapButton::buttonAccessKey()
{
    QFETCH(QString, caption);
    QFETCH(QString, key);
    ui::BitmapButton button(caption);
    const QChar found = button.accessKey();
    // A null QChar turned into a QString is one character long, not empty, so it is mapped to an
    // empty string to match the rows without a key.
    QCOMPARE(found.isNull() ? QString() : QString(found), key);
}

void TestBitmapButton::buttonDrawsGlyphForItsState()
{
    QImage red(18, 18, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue(18, 18, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    ui::BitmapButton button(QStringLiteral("&OK"));
    button.setGlyph(QPixmap::fromImage(red), QPixmap::fromImage(blue));
    button.setSpacing(10);
    QCOMPARE(button.spacing(), 10);
    button.resize(121, 25);
    const int textWidth = button.fontMetrics().horizontalAdvance(QStringLiteral("OK"));
    // Picture, gap and caption are centred as one block: with a caption 17 wide the block is 45
    // and starts at (121 - 45) / 2 = 38. The ampersand isn't drawn, so only "OK" is measured.
    const int glyphLeft = (121 - (18 + 10 + textWidth)) / 2;

    const QImage enabled = button.grab().toImage();
    // The picture covers columns glyphLeft to glyphLeft + 17; testing both edges and the neighbour
    // outside each pins its place and width to the pixel.
    QCOMPARE(QColor(enabled.pixel(glyphLeft, 12)), QColor(Qt::red));
    QCOMPARE(QColor(enabled.pixel(glyphLeft + 17, 12)), QColor(Qt::red));
    QVERIFY(QColor(enabled.pixel(glyphLeft - 1, 12)) != QColor(Qt::red));
    QVERIFY(QColor(enabled.pixel(glyphLeft + 18, 12)) != QColor(Qt::red));
    button.setEnabled(false);
    const QImage disabled = button.grab().toImage();
    QCOMPARE(QColor(disabled.pixel(glyphLeft + 8, 12)), QColor(Qt::blue));
    QVERIFY(static_cast<QPushButton &>(button).sizeHint().width() >= 18 + 10 + textWidth);
}

void TestBitmapButton::glyphsUseSixteenColours()
{
    const QList<QRgb> palette = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
                                 0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
    const auto check = [&](const QPixmap &pixmap, int size, const char *name) {
        QCOMPARE(pixmap.size(), QSize(size, size));
        const QImage image = pixmap.toImage();
        int ink = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb px = image.pixel(x, y);
                if (qAlpha(px) == 0) continue;
                // A half-transparent pixel fails, which rules out smoothed edges. The mask drops
                // the alpha byte because the palette holds bare colours.
                QVERIFY2(qAlpha(px) == 255 && palette.contains(px & 0xffffff), name);
                ++ink;
            }
        // A blank or nearly blank picture fails: 18 inked pixels in an 18 by 18 glyph are still
        // too few.
        QVERIFY2(ink > size, name);
    };
    const std::pair<const char *, ui::glyphs::Pair> pairs[] = {{"calculate", ui::glyphs::calculate()},
                                                               {"pause", ui::glyphs::pause()},
                                                               {"stop", ui::glyphs::stop()},
                                                               {"new", ui::glyphs::newRun()},
                                                               {"about", ui::glyphs::about()},
                                                               {"exit", ui::glyphs::exit()},
                                                               {"ok", ui::glyphs::ok()}};
    for (const auto &[name, pair] : pairs) {
        check(pair.enabled, 18, name);
        check(pair.disabled, 18, name);
        // The disabled look is grey and white only.
        const QImage disabled = pair.disabled.toImage();
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x) {
                const QRgb px = disabled.pixel(x, y);
                QVERIFY2(qAlpha(px) == 0 || (px & 0xffffff) == 0x808080 || (px & 0xffffff) == 0xffffff, name);
            }
        QVERIFY2(pair.enabled.toImage() != pair.disabled.toImage(), name);
    }
    check(ui::glyphs::programIcon(), 32, "icon");
}

QTEST_MAIN(TestBitmapButton)
#include "test_bitmapbutton.moc"
