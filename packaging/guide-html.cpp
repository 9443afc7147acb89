// Makes the installed HTML of a user's guide from its Markdown, read by the
// same Markdown reader that the program's help window uses, so the page and
// the window show the same text. The pictures keep their relative names and
// are installed beside the page.
//
// Usage: guide-html GUIDE.md OUT.html VERSION TITLE
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fputs("usage: guide-html GUIDE.md OUT.html VERSION TITLE\n", stderr);
        return 2;
    }
    // Text layout needs the font database, and a build has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();

    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "guide-html: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument guide;
    guide.setMarkdown(QString::fromUtf8(in.readAll()).replace(QLatin1String("@APP_VERSION@"), args[3]));
    guide.setMetaInformation(QTextDocument::DocumentTitle, args[4]);

    QFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(guide.toHtml().toUtf8()) < 0
        || !out.flush()) {
        std::fprintf(stderr, "guide-html: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
