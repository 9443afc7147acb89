// What a desktop reads from an install of the program: the file type of a
// problem file as Qt's MIME database (the one file dialogs and Qt-based file
// managers use) finds it in the installed MIME package, and the installed
// icons, which must be the About box's picture at every size.
#include <QApplication>
#include <QColor>
#include <QMimeDatabase>
#include <QSet>
#include <QtTest>

#include "ui/controls/Glyphs.h"

namespace {

QString installRoot() { return qEnvironmentVariable("SIMPLEX_INSTALL_ROOT"); }

QString iconPath(const QString &size)
{
    return installRoot() + QStringLiteral("/usr/share/icons/hicolor/%1/apps/%2.png").arg(size, QStringLiteral(APP_ID));
}

QImage installedIcon(int size)
{
    const QImage image(iconPath(QStringLiteral("%1x%1").arg(size)));
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Every pixel square, no blending: k x k blocks of one source pixel.
QImage blownUp(const QImage &source, int size)
{
    return source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

const QString ProblemType = QStringLiteral("application/x-simplex-tableau");

} // namespace

class TestDesktopFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!installRoot().isEmpty(), "SIMPLEX_INSTALL_ROOT names the install to check");
        QVERIFY(QFileInfo::exists(iconPath(QStringLiteral("32x32"))));
    }

    void problemFileType_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("type");
        QTest::newRow("a problem") << "plan.simplex" << ProblemType;
        QTest::newRow("Cyrillic name") << "задача 1.simplex" << ProblemType;
        QTest::newRow("upper-case extension") << "PLAN.SIMPLEX" << ProblemType;
        QTest::newRow("other extension after it") << "plan.simplex.txt"
                                                  << "text/plain";
        QTest::newRow("the word without a dot") << "simplex"
                                                << "application/octet-stream";
    }

    void problemFileType()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, type);
        QCOMPARE(QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name(), type);
    }

    // A text editor is offered for problem files too, and the file manager
    // shows them with the program's icon.
    void problemTypeIsText()
    {
        const QMimeType type = QMimeDatabase().mimeTypeForName(ProblemType);
        QVERIFY(type.isValid());
        QVERIFY(type.inherits(QStringLiteral("text/plain")));
        QCOMPARE(type.suffixes(), QStringList{QStringLiteral("simplex")});
        QCOMPARE(type.iconName(), QStringLiteral(APP_ID));
        QVERIFY(!type.comment().isEmpty());
    }

    void iconIsTheAboutBoxPicture()
    {
        const QImage drawn = ui::glyphs::programIcon().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(installedIcon(32), drawn);
    }

    // The larger sizes are exact multiples of a drawing: no blur, no lost line.
    void iconSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("drawnAt");
        QTest::newRow("48 from 16") << 48 << 16;
        QTest::newRow("64 from 32") << 64 << 32;
        QTest::newRow("128 from 32") << 128 << 32;
        QTest::newRow("256 from 32") << 256 << 32;
    }

    void iconSizes()
    {
        QFETCH(int, size);
        QFETCH(int, drawnAt);
        const QImage icon = installedIcon(size);
        QCOMPARE(icon.size(), QSize(size, size));
        QCOMPARE(icon, blownUp(installedIcon(drawnAt), size));
    }

    // The small drawing is its own picture, in the same colours as the large.
    void iconsUseTheSixteenColours_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 32})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    void iconsUseTheSixteenColours()
    {
        QFETCH(int, size);
        const QSet<QRgb> vga{0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
                             0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
                             0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
        const QImage icon = installedIcon(size);
        QCOMPARE(icon.size(), QSize(size, size));
        QSet<QRgb> used;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb px = icon.pixel(x, y);
                if (qAlpha(px) == 0) continue;
                QVERIFY2(
                    vga.contains(px),
                    qPrintable(QStringLiteral("pixel (%1, %2) is #%3").arg(x).arg(y).arg(px, 8, 16, QLatin1Char('0'))));
                used.insert(px);
            }
        // The table's parts: frame, header, label column, cells, grid, numbers, pivot.
        QCOMPARE(used, (QSet<QRgb>{0xff000000, 0xff008080, 0xffc0c0c0, 0xffffffff, 0xff808080, 0xff000080, 0xffffff00,
                                   0xffff0000}));
    }
};

int main(int argc, char *argv[])
{
    // Before anything reads the MIME database: the install under test first,
    // the system's types (text/plain) after it.
    qputenv("XDG_DATA_DIRS", (installRoot() + QStringLiteral("/usr/share:/usr/share")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (installRoot() + QStringLiteral("/nonexistent")).toLocal8Bit());
    QApplication app(argc, argv);
    TestDesktopFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_desktop_files.moc"
