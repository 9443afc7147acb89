#include "ui/files/ProblemFiles.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <cstring>

#include "ui/FormMain.h"
#include <QRadioButton>

#include "editor/CellEntry.h"
#include "editor/OpenProblem.h"
#include "files/LpExport.h"
#include "files/ProblemFile.h"
#include "model/EqualityForm.h"
#include "model/ForeignFile.h"
#include "model/NaturalText.h"
#include "model/ProblemText.h"
#include "state/NumberText.h"
#include "state/ProblemReset.h"
#include "state/ProblemState.h"
#include "ui/artificial/ArtificialBasis.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/StringGrid.h"
#include "ui/files/ReaderWait.h"
#include "ui/files/WholeFile.h"
#include "ui/problem/ProblemEditor.h"

namespace ui {

using state::Problem;

namespace {

// One problem's worth of values, read or about to be written: static, like
// the tables themselves.
state::ProblemData &scratch()
{
    static state::ProblemData data;
    return data;
}

// The table as it was at the last Open, Save or transfer.
state::ProblemData &kept()
{
    static state::ProblemData data;
    return data;
}

const QString ProblemFilter = QStringLiteral("Задачі симплекс-таблиці (*.simplex);;Усі файли (*)");
// Open takes the other programs' formats too.
const QString OpenFilter = QStringLiteral("Усі задачі (*.simplex *.lp *.mps *.mod);;"
                                          "Задачі симплекс-таблиці (*.simplex);;"
                                          "Задачі інших програм (*.lp *.mps *.mod);;"
                                          "CPLEX LP (*.lp);;MPS (*.mps);;GNU MathProg (*.mod);;Усі файли (*)");
const QString LpFilter = QStringLiteral("Файли формату LP (*.lp);;Усі файли (*)");

QString fromUtf8(const std::string &text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The one local file of a drag, if it carries exactly one.
QString droppedFile(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls()) return {};
    const QList<QUrl> urls = mime->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

// The same m, n, goal and every value bit for bit (the basis may differ).
bool sameTable(const state::ProblemData &a, const state::ProblemData &b)
{
    if (a.m != b.m || a.n != b.n || a.maximum != b.maximum) return false;
    for (std::int32_t r = 1; r <= a.m + 1; ++r)
        for (std::int32_t c = 1; c <= a.n + 1; ++c)
            if (std::memcmp(&a.values(r, c), &b.values(r, c), 10) != 0) return false;
    return true;
}

QString saveFailure(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        return QStringLiteral("у цій папці не вдається створити файл (немає доступу, папки не існує "
                              "або диск лише для читання)");
    case QFileDevice::RenameError: return QStringLiteral("не вдається замінити старий файл новим");
    default: return QStringLiteral("помилка запису (можливо, диск заповнений)");
    }
}

} // namespace

ProblemFiles::ProblemFiles(TFormMain &window, QMenu &menu) : QObject(&window), window_(window)
{
    auto command = [this, &menu](const QString &text, const QKeySequence &keys, void (ProblemFiles::*run)()) {
        auto *action = new QAction(text, &window_);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true); // the menu names the key
        // The window's own, so the keys work wherever the focus is in it.
        window_.addAction(action);
        menu.addAction(action);
        connect(action, &QAction::triggered, this, [this, run] { guarded([this, run] { (this->*run)(); }); });
        return action;
    };
    openAction =
        command(QStringLiteral("Ві&дкрити..."), QKeySequence(Qt::CTRL | Qt::Key_O), &ProblemFiles::openCommand);
    saveAction = command(QStringLiteral("&Зберегти"), QKeySequence(Qt::CTRL | Qt::Key_S), &ProblemFiles::saveCommand);
    saveAsAction = command(QStringLiteral("Зберегти &як..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                           &ProblemFiles::saveAsCommand);
    exportAction = command(QStringLiteral("&Експорт у формат LP..."), QKeySequence(Qt::CTRL | Qt::Key_L),
                           &ProblemFiles::exportCommand);
    openAction->setObjectName(QStringLiteral("Action_Open"));
    saveAction->setObjectName(QStringLiteral("Action_Save"));
    saveAsAction->setObjectName(QStringLiteral("Action_SaveAs"));
    exportAction->setObjectName(QStringLiteral("Action_ExportLp"));

    // Open follows the input lock as the grid's editing does: the menu shows
    // it disabled while the input is locked, and the shortcut, which must
    // come back with New, checks the lock itself.
    connect(&menu, &QMenu::aboutToShow, this, [this] { openAction->setEnabled(canOpen()); });
    connect(&menu, &QMenu::aboutToHide, this, [this] { openAction->setEnabled(true); });

    window_.setAcceptDrops(true);
    window_.installEventFilter(this);
}

bool ProblemFiles::canOpen() const { return !Problem.InputLocked; }

void ProblemFiles::setReadLimits(const model::ReadLimits &limits, bool askTrust)
{
    readLimits_ = limits;
    askTrust_ = askTrust;
}

// ---- the commands -----------------------------------------------------------

void ProblemFiles::openCommand()
{
    if (!canOpen()) return;
    const QString path = askPath(false, QStringLiteral("Відкрити задачу"), OpenFilter, QStringLiteral("simplex"));
    // The dialog ran a message loop: a run cannot have started meanwhile, but
    // the check is the command's own.
    if (!path.isEmpty() && canOpen()) open(path);
}

void ProblemFiles::saveCommand() { save(); }

bool ProblemFiles::save()
{
    if (!currentFile_.isEmpty()) return saveTo(currentFile_);
    commitEditing();
    const QString path = askPath(true, QStringLiteral("Зберегти задачу"), ProblemFilter, QStringLiteral("simplex"));
    return !path.isEmpty() && saveTo(path);
}

void ProblemFiles::saveAsCommand()
{
    commitEditing();
    const QString path = askPath(true, QStringLiteral("Зберегти задачу"), ProblemFilter, QStringLiteral("simplex"));
    if (!path.isEmpty()) saveTo(path);
}

void ProblemFiles::markKept(bool fromFile)
{
    state::ProblemData &k = kept();
    k.m = Problem.EquationCount;
    k.n = Problem.VariableCount;
    k.maximum = !window_.minimumChosen();
    k.basis.fill(0);
    k.values.fill(0);
    for (std::int32_t r = 1; r <= k.m; ++r)
        k.basis[r] = Problem.Basis[r];
    for (std::int32_t r = 1; r <= k.m + 1; ++r)
        for (std::int32_t c = 1; c <= k.n + 1; ++c)
            k.values(r, c) = Problem.SrcTable(r, c);
    keptText_ = window_.problemEditor() ? window_.problemEditor()->text() : QString();
    keptFromFile_ = fromFile;
}

bool ProblemFiles::tableTypedSinceKept() const
{
    const state::ProblemData &k = kept();
    // During a search Basis is the search's; the user's is kept aside.
    const state::BasisArray &basis = window_.searchRunning() ? Problem.SavedBasis : Problem.Basis;
    if (k.m != Problem.EquationCount || k.n != Problem.VariableCount || k.maximum == window_.minimumChosen())
        return true;
    for (std::int32_t r = 1; r <= k.m; ++r)
        if (k.basis[r] != basis[r]) return true;
    for (std::int32_t r = 1; r <= k.m + 1; ++r)
        for (std::int32_t c = 1; c <= k.n + 1; ++c)
            if (std::memcmp(&k.values(r, c), &Problem.SrcTable(r, c), 10) != 0) return true;
    return false;
}

bool ProblemFiles::workUnsaved() const
{
    const QString text = window_.problemEditor() ? window_.problemEditor()->text() : QString();
    return (keptFromFile_ && tableTypedSinceKept()) || text != keptText_;
}

void ProblemFiles::exportCommand()
{
    commitEditing();
    const QString path = askPath(true, QStringLiteral("Експорт у формат LP"), LpFilter, QStringLiteral("lp"));
    if (!path.isEmpty()) exportLpTo(path);
}

QString ProblemFiles::askPath(bool forSave, const QString &caption, const QString &filter, const QString &suffix)
{
    QString folder = currentFile_.isEmpty() ? QDir::currentPath() : QFileInfo(currentFile_).absolutePath();
    QFileDialog dialog(&window_, caption, folder, filter);
    dialog.setObjectName(QStringLiteral("ProblemFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(forSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    if (forSave && !currentFile_.isEmpty() && suffix == QLatin1String("simplex"))
        dialog.selectFile(QFileInfo(currentFile_).fileName());
    if (execModal(dialog) != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

void ProblemFiles::commitEditing()
{
    StringGrid &grid = *window_.StGrid_SrcData;
    // As a click on the cell would: the selection handler commits it.
    if (grid.isEditorOpen()) grid.moveTo(grid.col(), grid.row());
}

// ---- Open -------------------------------------------------------------------

bool readProblemFile(const QString &path, state::ProblemData &data, FileModel &model, QString &message,
                     const ForeignReadOptions &options)
{
    const auto refused = [&](QString why) {
        // A reason that is a sentence of its own ends with its own full stop.
        while (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        message = QStringLiteral("Файл «%1» не відкрито:\r%2.\rЗадачу у вікні не змінено.")
                      .arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    model = FileModel{};
    const QFileInfo info(path);
    if (!info.exists()) return refused(QStringLiteral("такого файлу немає"));
    if (info.isDir()) return refused(QStringLiteral("це папка, а не файл"));
    if (!info.isFile()) return refused(QStringLiteral("це не звичайний файл"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refused(QStringLiteral("файл не вдається прочитати (немає доступу)"));
    if (const auto format = model::foreignFormatOf(QFile::encodeName(path).toStdString())) {
        file.close();
        model.foreign = true;
        model::LinearProblem problem;
        model::ForeignError error;
        // GLPK reads in the walled-off reader process, never here.
        model::ForeignReading reading(QFile::encodeName(path).toStdString(), *format, options.limits);
        if (options.wait ? !options.wait(reading) : !reading.wait(-1)) reading.cancel();
        if (!reading.finish(problem, error)) {
            model.failure = error.kind;
            if (error.kind == model::ForeignFailure::Cancelled) {
                message.clear();
                return false;
            }
            const QString what = fromUtf8(error.what);
            return refused(error.line > 0 ? QStringLiteral("рядок %1: %2").arg(error.line).arg(what) : what);
        }
        std::string whyNot;
        model.form = model::toEqualityForm(problem, whyNot);
        if (!model.form) return refused(fromUtf8(whyNot));
        data = model::gridProblem(*model.form);
        model.problem = std::move(problem);
        return true;
    }
    const QByteArray bytes = file.read(files::MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(QStringLiteral("файл не вдається прочитати (помилка читання)"));
    files::ReadError error;
    if (!files::readProblem(std::string_view(bytes.constData(), std::size_t(bytes.size())), data, error))
        return refused(error.line > 0 ? QStringLiteral("рядок %1: %2").arg(error.line).arg(fromUtf8(error.what))
                                      : fromUtf8(error.what));
    // The editor's text stands for the table when it converts to this very
    // table.
    model::LinearProblem problem;
    model::TextError textError;
    std::string whyNot;
    std::optional<model::EqualityForm> form;
    if (!data.text.empty() && model::readProblemText(data.text, problem, textError))
        form = model::toEqualityForm(problem, whyNot);
    if (form && sameTable(model::gridProblem(*form), data)) {
        model.problem = std::move(problem);
        model.form = std::move(form);
    }
    return true;
}

bool ProblemFiles::open(const QString &path)
{
    if (!canOpen()) return false;
    FileModel model;
    QString message;
    ForeignReadOptions options;
    options.limits = readLimits_;
    options.wait = [this](model::ForeignReading &reading) { return waitForReader(window_, reading); };
    bool read = readProblemFile(path, scratch(), model, message, options);
    // Where no wall stands, a model is read only when the user trusts it;
    // the question said why, so a No needs no box after it.
    if (!read && model.failure == model::ForeignFailure::NoWalls && askTrust_) {
        if (askToTrustModel(window_, path)) {
            options.limits.trust = true;
            read = readProblemFile(path, scratch(), model, message, options);
        } else {
            message.clear();
        }
    }
    lastFailure_ = model.failure;
    if (!read) {
        if (!message.isEmpty()) MessageDlg(message, MsgKind::Error);
        return false;
    }
    const state::ProblemData &d = scratch();
    apply();
    if (model.foreign) {
        // A row without a slack of its own needs the artificial basis.
        if (model.form->needsArtificial) window_.artificialCommands()->artificialAction->setChecked(true);
        // The editor shows the problem as its own text would write it (none
        // when the text could not say it); the table came from elsewhere, so
        // Save asks where to write the .simplex.
        const std::optional<std::string> text = model::naturalText(*model.problem);
        window_.modelLink().set(std::move(*model.problem), std::move(*model.form), d);
        window_.problemEditor()->showLegend(window_.modelLink().legend());
        window_.problemEditor()->setText(text ? fromUtf8(*text) : QString());
        currentFile_.clear();
        markKept(true);
        return true;
    }
    window_.modelLink().clear();
    window_.problemEditor()->setText(fromUtf8(d.text));
    if (model.form) window_.modelLink().set(std::move(*model.problem), std::move(*model.form), d);
    window_.problemEditor()->showLegend(window_.modelLink().legend());
    currentFile_ = QFileInfo(path).absoluteFilePath();
    markKept(true);
    return true;
}

bool ProblemFiles::applyModel(model::LinearProblem problem, std::string &whyNot)
{
    std::optional<model::EqualityForm> form = model::toEqualityForm(problem, whyNot);
    if (!form) return false;
    scratch() = model::gridProblem(*form);
    apply();
    // A row without a slack of its own needs the artificial basis.
    if (form->needsArtificial) window_.artificialCommands()->artificialAction->setChecked(true);
    window_.modelLink().set(std::move(problem), std::move(*form), scratch());
    window_.problemEditor()->showLegend(window_.modelLink().legend());
    markKept(false);
    return true;
}

void ProblemFiles::apply()
{
    const state::ProblemData &d = scratch();
    TFormMain &w = window_;
    StringGrid &grid = *w.StGrid_SrcData;

    // What is being typed belongs to the problem that goes.
    grid.closeEditor();

    // As at start: nothing stored past the used part, no basis, no run.
    state::clearProblem();

    // m and n as the spin edits set them, in the order that keeps m < n on
    // the way. A count that does not change raises no change event; the
    // change of m then runs all the same, to relabel the rows and show the
    // cleared table.
    const bool mChanges = Problem.EquationCount != d.m;
    if (d.m < Problem.VariableCount) {
        w.SpinEdit_m->setValue(d.m);
        w.SpinEdit_n->setValue(d.n);
    } else {
        w.SpinEdit_n->setValue(d.n);
        w.SpinEdit_m->setValue(d.m);
    }
    if (!mChanges) w.SpinEdit_mChange();

    if (d.maximum)
        w.RadioButton_MaxClick(w.RadioButton_Max);
    else
        w.RadioButton_MinClick(w.RadioButton_Min);

    // Every basis name and value typed into its cell and committed.
    editor::typeProblem(grid, d);

    // The results and the buttons as at start.
    w.clearRun();
    // The editing switch as the current cell's selection sets it.
    grid.setEditing(!(grid.col() == 0 && grid.row() == grid.rowCount() - 1));
    // The grid keeps the focus it had: its current cell is the pending one,
    // as when the grid is entered. The window's focus is what counts: Open
    // comes back from its file dialog before the window has the keyboard
    // again, and the cell typed next must commit as any other.
    if (QWidget *focus = grid.window()->focusWidget(); focus && (focus == &grid || grid.isAncestorOf(focus)))
        editor::StGrid_SrcDataEnter(grid);
}

// ---- Save and the LP export -------------------------------------------------

void ProblemFiles::capture()
{
    state::ProblemData &d = scratch();
    d.m = Problem.EquationCount;
    d.n = Problem.VariableCount;
    d.maximum = !window_.minimumChosen();
    // During a search Basis is the search's; the user's is kept aside.
    const state::BasisArray &basis = window_.searchRunning() ? Problem.SavedBasis : Problem.Basis;
    d.basis.fill(0);
    d.values.fill(0);
    d.text = window_.problemEditor()->text().toStdString();
    for (std::int32_t r = 1; r <= d.m; ++r)
        d.basis[r] = basis[r];
    for (std::int32_t r = 1; r <= d.m + 1; ++r)
        for (std::int32_t c = 1; c <= d.n + 1; ++c)
            d.values(r, c) = Problem.SrcTable(r, c);
}

bool ProblemFiles::saveTo(const QString &path)
{
    commitEditing();
    capture();
    const state::ProblemData &d = scratch();
    for (std::int32_t r = 1; r <= d.m; ++r)
        if (d.basis[r] < 1 || d.basis[r] > d.n) {
            // Left from a larger n: the file could not be opened again.
            refuse(path, QStringLiteral("не збережено"),
                   QStringLiteral("базисна змінна рівняння %1, X%2, більша за кількість змінних n = %3; "
                                  "виправте базис")
                       .arg(r)
                       .arg(d.basis[r])
                       .arg(d.n),
                   QStringLiteral("Файл на диску не змінено."));
            return false;
        }
    if (!writeFile(path, files::writeProblem(d))) return false;
    currentFile_ = QFileInfo(path).absoluteFilePath();
    markKept(true);
    return true;
}

bool ProblemFiles::exportLpTo(const QString &path)
{
    commitEditing();
    capture();
    std::string whyNot;
    const std::string text = files::writeLp(scratch(), whyNot);
    if (text.empty()) {
        refuse(path, QStringLiteral("не збережено"), fromUtf8(whyNot), QStringLiteral("Файл на диску не змінено."));
        return false;
    }
    return writeFile(path, text);
}

bool ProblemFiles::writeFile(const QString &path, const std::string &bytes)
{
    // Written aside and renamed over the old file only when complete (a
    // failure leaves the old file as it was); a device is written as it is.
    const WholeFileResult result = writeWholeFile(path, bytes.data(), qint64(bytes.size()));
    if (!result.written)
        refuse(path, QStringLiteral("не збережено"),
               QFileInfo(path).isDir() ? QStringLiteral("це папка") : saveFailure(result.error),
               QStringLiteral("Файл на диску не змінено."));
    return result.written;
}

void ProblemFiles::refuse(const QString &path, const QString &action, const QString &why, const QString &after)
{
    MessageDlg(QStringLiteral("Файл «%1» %2:\r%3.\r%4").arg(QDir::toNativeSeparators(path), action, why, after),
               MsgKind::Error);
}

// ---- drops ------------------------------------------------------------------

bool ProblemFiles::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &window_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (canOpen() && !droppedFile(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = droppedFile(drop->mimeData());
        if (path.isEmpty() || !canOpen()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Opened after the drop has finished: an error box must not run its
        // loop inside the drag's.
        QTimer::singleShot(0, this, [this, path] { guarded([this, path] { open(path); }); });
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}

} // namespace ui
