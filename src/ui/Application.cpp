#include "Application.h"

#include <QApplication>
#include <QIcon>

#include "AboutBox.h"
#include "AppInfo.h"
#include "FormMain.h"
#include "controls/Dialogs.h"
#include "controls/Glyphs.h"
#include "state/Extended.h"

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
    // Before anything computes a table value.
    state::establishFloatEnvironment();
    QApplication app(argc, argv);
    initApplication();
    Windows windows;
    FormMain->show();
    return QApplication::exec();
}

} // namespace ui
