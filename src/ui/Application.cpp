#include "ui/Application.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "exact/OutcomeCheck.h"
#include "state/Extended.h"
#include "ui/AboutBox.h"
#include "ui/AppInfo.h"
#include "ui/CommandLine.h"
#include "ui/FormMain.h"
#include "ui/SolveWithoutWindow.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/Glyphs.h"
#include "ui/files/ProblemFiles.h"

namespace ui {

TFormMain *FormMain = nullptr;
TAboutBox *AboutBox = nullptr;

void initApplication()
{
    state::establishFloatEnvironment();
    // The display name stays unset: Qt would append it to every window caption.
    QCoreApplication::setApplicationName(appinfo::title());
    QCoreApplication::setApplicationVersion(appinfo::version());
    // The menu entry's name: how a desktop finds the program's icon and name
    // for its windows.
    QGuiApplication::setDesktopFileName(QStringLiteral(APP_ID));
    setApplicationTitle(appinfo::title());
    QApplication::setWindowIcon(QIcon(glyphs::programIcon()));
    loadQtTranslations();
}

Windows::Windows()
{
    formMain_ = std::make_unique<TFormMain>();
    FormMain = formMain_.get();
    aboutBox_ = std::make_unique<TAboutBox>();
    AboutBox = aboutBox_.get();
}

Windows::~Windows()
{
    AboutBox = nullptr;
    aboutBox_.reset();
    FormMain = nullptr;
    formMain_.reset();
}

int runApplication(int argc, char **argv)
{
    // Every outcome of a run from any basis is certified exactly, in the
    // window and on the command line alike.
    exact::installOutcomeCheck();
    if (const std::optional<int> answered = answerWithoutWindow(argc, argv)) return *answered;
    if (const std::optional<int> solved = solveWithoutWindow(argc, argv)) return *solved;
    if (const std::optional<int> refused = refuseBeforeWindow(argc, argv)) return *refused;
    // Before anything computes a table value.
    state::establishFloatEnvironment();
    QApplication app(argc, argv);
    initApplication();
    QString file;
    if (const std::optional<int> refused = parseCommandLine(file)) return *refused;
    Windows windows;
    FormMain->show();
    // Opened from inside the message loop: the window is up first, and a box
    // about the file is a nested loop like any other.
    if (!file.isEmpty())
        QTimer::singleShot(0, FormMain, [file] { guarded([&file] { FormMain->problemFiles()->open(file); }); });
    return QApplication::exec();
}

} // namespace ui
