/*
 * Declares the program's options once and judges a command line in stages, each stage returning an
 * exit code to end with or nothing to go on. runApplication first lets answerWithoutWindow deal
 * with help and version, then refuseBeforeWindow rejects a senseless line while no QApplication
 * exists yet, and parseCommandLine reads the problem file once QApplication has removed its own
 * options. The three stages build separate parsers from the same setUpParser, and the two refusing
 * ones share the rules in refusal. Nothing is kept between them: each parses the arguments afresh.
 */
#include "ui/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <string_view>

#include "ui/AppInfo.h"

namespace ui {

namespace {

// The three parsers here take their options from this one list, so an option added here is known
// at each stage. One that needs --solve must also be named in refusal. A last argument such as
// "файл" makes the option take a value; without it the option is a flag and the next word stays
// positional.
void setUpParser(QCommandLineParser &parser)
{
    parser.setApplicationDescription(appinfo::title());
    // The program's own options rather than Qt's: every line of the help in Ukrainian.
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                        QStringLiteral("Показати цю довідку і вийти.")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Показати версію програми і вийти.")));
    // The exit codes live in this text as well as in code: the 2 returned by refuseBeforeWindow
    // and parseCommandLine is the 2 described here.
    parser.addOption(QCommandLineOption(QStringLiteral("solve"),
                                        QStringLiteral("Розв'язати задачу з файлу без вікна (.simplex, .lp, .mps, "
                                                       ".mod), вивести підсумок і вийти: код 0 — оптимум, 3 — "
                                                       "необмежена, 4 — допустимих розв'язків немає, 5 — пройдено "
                                                       "всі вершини, 1 — помилка розрахунку, 2 — поганий файл чи "
                                                       "параметр."),
                                        QStringLiteral("файл")));
    parser.addOption(QCommandLineOption(QStringLiteral("every-step"),
                                        QStringLiteral("З --solve: у звіті таблиця після кожного кроку.")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("fractions"), QStringLiteral("З --solve: звіт у звичайних дробах.")));
    parser.addOption(QCommandLineOption(QStringLiteral("report"),
                                        QStringLiteral("З --solve: записати звіт (.pdf, .html, .csv або .tex)."),
                                        QStringLiteral("звіт")));
    parser.addOption(QCommandLineOption(QStringLiteral("report-format"),
                                        QStringLiteral("З --report: тип звіту, коли розширення імені його не каже "
                                                       "(наприклад, --report /dev/stdout --report-format html): "
                                                       "pdf, html, csv або tex."),
                                        QStringLiteral("тип")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("analysis"),
        QStringLiteral("З --solve: після оптимуму — аналіз розв'язку (двоїсті оцінки, інтервали) у виводі та звіті.")));
    parser.addOption(QCommandLineOption(QStringLiteral("graph"),
                                        QStringLiteral("З --solve: записати графік задачі з двома змінними (.png або "
                                                       ".svg)."),
                                        QStringLiteral("графік")));
    parser.addOption(QCommandLineOption(QStringLiteral("graph-format"),
                                        QStringLiteral("З --graph: тип графіка, коли розширення імені його не каже: "
                                                       "png або svg."),
                                        QStringLiteral("тип")));
    // Parsing only checks that a value follows. The number stays text, and nothing in these
    // functions converts it.
    parser.addOption(QCommandLineOption(QStringLiteral("model-memory"),
                                        QStringLiteral("З --solve: пам'ять для читання моделі чи файлу LP або MPS, "
                                                       "у МіБ (типово 1024)."),
                                        QStringLiteral("МіБ")));
    parser.addOption(QCommandLineOption(QStringLiteral("model-time"),
                                        QStringLiteral("З --solve: процесорний час для читання моделі, у секундах "
                                                       "(типово 60)."),
                                        QStringLiteral("секунди")));
    parser.addOption(QCommandLineOption(QStringLiteral("trust-model"),
                                        QStringLiteral("З --solve: прочитати модель MathProg і там, де система не дає "
                                                       "відгородити її від файлів (ні Landlock, ні seccomp).")));
    // This only describes the argument for the help. The parser accepts any number of positional
    // arguments; the limit of one is kept by refusal.
    parser.addPositionalArgument(QStringLiteral("файл"),
                                 QStringLiteral("Задача (.simplex, .lp, .mps або .mod), яку відкрити при запуску."),
                                 QStringLiteral("[файл]"));
}

// Under the version line, as GNU programs print it.
QString licenceText()
{
    return QStringLiteral("Copyright © 2026 the developers of Simplex Tableau\n"
                          "Ліцензія GPL-3.0-or-later: GNU GPL версії 3 або новішої "
                          "<https://gnu.org/licenses/gpl.html>.\n"
                          "Це вільна програма: її можна змінювати і поширювати.\n"
                          "Жодних гарантій, наскільки це дозволяє закон.\n");
}

// Writes by length and not through a format string, so a % in an echoed argument is printed as it
// stands. The caller supplies the line ends.
void print(std::FILE *to, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
}

} // namespace

void loadQtTranslations()
{
    // The application object is the parent and deletes the translator. installTranslator takes no
    // ownership, so a local object here would be gone before its texts were used.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::Ukrainian, QLocale::Ukraine), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // Qt's English texts, then
}

// Scans the raw arguments first, so that an ordinary start creates no application object here:
// only one may exist at a time, and runApplication makes its own later.
std::optional<int> answerWithoutWindow(int argc, char **argv)
{
    bool asked = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        // What follows -- is a file name even if it looks like an option: "-- -h" names a file
        // called -h.
        if (arg == "--") break;
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "-v" || arg == "--version") asked = true;
    }
    if (!asked) return std::nullopt;

    // helpText() and arguments() need an application object, and the translator needs an owner.
    // This one is destroyed on return.
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("simplex-tableau"));
    QCoreApplication::setApplicationVersion(appinfo::version());
    loadQtTranslations();
    QCommandLineParser parser;
    setUpParser(parser);
    // The result is ignored on purpose of the order of answers: "--help --bogus" still prints the
    // help and returns 0. When both are asked for, version wins, as it is tested first.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("version"))) {
        // The version the About box shows.
        print(stdout, QStringLiteral("simplex-tableau %1\n").arg(appinfo::version()) + licenceText());
        return 0;
    }
    print(stdout, parser.helpText());
    return 0;
}

namespace {

// The reason the parsed command line makes no sense, or none.
std::optional<QString> refusal(const QCommandLineParser &parser)
{
    // Reports the first match in the order of this list, not of the command line: "--graph g.png
    // --report r.pdf" names --report. It does not test for --solve itself, so it suits only
    // command lines that solveWithoutWindow, called earlier, has left alone.
    for (const char *option : {"every-step", "fractions", "report", "report-format", "analysis", "graph",
                               "graph-format", "model-memory", "model-time", "trust-model"})
        if (parser.isSet(QString::fromLatin1(option)))
            return QStringLiteral("Параметр --%1 діє лише разом із --solve ФАЙЛ.\n").arg(QLatin1String(option));
    if (parser.positionalArguments().size() > 1)
        return QStringLiteral("Забагато аргументів: програма відкриває один файл задачі.\n");
    return std::nullopt;
}

// Qt's own options, which QApplication takes (with one dash or two): those
// that take a value, then those that do not.
constexpr const char *QtValueOptions[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "qwindowicon",
                                          "qwindowtitle",
                                          "session",
                                          "display",
                                          "geometry",
                                          "style",
                                          "stylesheet",
                                          "name",
                                          "title",
                                          "visual",
                                          "fn",
                                          "font",
                                          "bg",
                                          "background",
                                          "fg",
                                          "foreground",
                                          "btn",
                                          "button",
                                          "im",
                                          "ncols",
                                          "qmljsdebugger"};
// An option in the wrong list shifts the file count. Were platform a flag, "-platform offscreen
// a.lp" would leave two positional arguments and be refused.
constexpr const char *QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "cmap"};

} // namespace

std::optional<int> refuseBeforeWindow(int argc, char **argv)
{
    // Built from argv because QCoreApplication::arguments() needs an application object. The
    // program name at index 0 stays in, since parse() skips the first entry.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    setUpParser(parser);
    // Qt's options are written with one dash ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const char *name : QtValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : QtFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    // Fails on an unknown option or a missing value.
    if (!parser.parse(arguments)) {
        print(stderr, parser.errorText() + QLatin1Char('\n'));
        return 2;
    }
    if (const auto why = refusal(parser)) {
        print(stderr, *why);
        return 2;
    }
    return std::nullopt;
}

// Here a word with one dash is read as a run of short options, so "-solve", a long option to
// refuseBeforeWindow, fails as unknown. The parse is therefore repeated in full, and file is
// written only on success.
std::optional<int> parseCommandLine(QString &file)
{
    QCommandLineParser parser;
    setUpParser(parser);
    if (!parser.parse(QCoreApplication::arguments())) {
        print(stderr, parser.errorText() + QLatin1Char('\n'));
        return 2;
    }
    if (const auto why = refusal(parser)) {
        print(stderr, *why);
        return 2;
    }
    // value(0) gives an empty string when no file was named, and refusal has already ruled out a
    // second one.
    file = parser.positionalArguments().value(0);
    return std::nullopt;
}

} // namespace ui
