/*
 * Connects the teaching commands, the results grid and the guide line to a running search. The
 * commands do not touch the table: they leave requests and the chosen cell in the shared
 * solver::Teaching. searchStarted() and searchEnded() switch which commands are enabled, and
 * showLog() refreshes the grid and follows the newest block until the user scrolls.
 * solver::Teaching must be set up before searchStarted(), which reads the mode from it.
 */
#include "ui/teaching/Teaching.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QWidget>

#include "solver/LogModel.h"
#include "solver/Messages.h"
#include "state/ProblemState.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/KeyCodes.h"
#include "ui/controls/StringGrid.h"

namespace ui {

namespace {

QAction *command(QWidget *window, QMenu *menu, const char *name, const QString &text, const QKeySequence &key)
{
    auto *a = new QAction(text, window);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setShortcutVisibleInContextMenu(true); // the menu names the key
    // The window makes the shortcut work while the menu is closed; the menu only displays the
    // command.
    window->addAction(a);
    menu->addAction(a);
    return a;
}

} // namespace

TeachingCommands::TeachingCommands(QWidget *window, QMenu *menu, StringGrid *results, QLabel *guide)
    : QObject(window), results_(results), guide_(guide), rows_(solver::RunLog)
{
    allStepsAction =
        command(window, menu, "Action_AllSteps", QStringLiteral("&Усі кроки"), QKeySequence(Qt::SHIFT | Qt::Key_F9));
    stepByStepAction =
        command(window, menu, "Action_StepByStep", QStringLiteral("&Покроково"), QKeySequence(Qt::Key_F9));
    stepAction = command(window, menu, "Action_Step", QStringLiteral("К&рок"), QKeySequence(Qt::Key_F10));
    studentChoosesAction = command(window, menu, "Action_StudentChooses", QStringLiteral("&Ведучий елемент обираю я"),
                                   QKeySequence(Qt::CTRL | Qt::Key_F9));
    hintAction = command(window, menu, "Action_Hint", QStringLiteral("П&ідказка"), QKeySequence(Qt::CTRL | Qt::Key_H));
    stepBackAction =
        command(window, menu, "Action_StepBack", QStringLiteral("Крок &назад"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    allStepsAction->setCheckable(true);
    stepByStepAction->setCheckable(true);
    studentChoosesAction->setCheckable(true);
    // These three make sense only during a run, so they start disabled and searchStarted() enables
    // those its mode needs.
    stepAction->setEnabled(false);
    hintAction->setEnabled(false);
    stepBackAction->setEnabled(false);
    // Qt emits actionTriggered for the user's actions on the bar and not for a value set by code,
    // which is how the two kinds of scrolling are told apart.
    connect(results_->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] {
        if (running_) userScrolled_ = true; // a wheel, a drag, a click on the bar: not the run's own scrolling
    });
    // Only a flag is set, with no pause needed, whereas a hint, a step back and a choice are
    // accepted only while the search is paused.
    connect(stepAction, &QAction::triggered, this, [] { solver::Teaching.StepRequested = true; });
    connect(hintAction, &QAction::triggered, this, [this] {
        guarded([this] {
            if (paused()) solver::Teaching.HintRequested = true;
        });
    });
    connect(stepBackAction, &QAction::triggered, this, [this] {
        guarded([this] {
            if (paused()) solver::Teaching.BackRequested = true;
        });
    });
}

bool TeachingCommands::allSteps() const { return allStepsAction->isChecked(); }

bool TeachingCommands::stepByStep() const { return stepByStepAction->isChecked(); }

bool TeachingCommands::studentChooses() const { return studentChoosesAction->isChecked(); }

// The enabled state of the hint command doubles as the record that a student's run is on.
// Disabling that command for another reason would also turn off Enter, Backspace and double-click
// in the grid.
bool TeachingCommands::studentRun() const { return hintAction->isEnabled(); }

// More than a test: when the search is not paused it also tells the user so in a box, so call it
// only in answer to a user's action.
bool TeachingCommands::paused()
{
    if (state::Problem.Paused) return true;
    const std::string text = solver::messages::pausedOnly();
    MessageDlg(QString::fromUtf8(text.data(), qsizetype(text.size())), MsgKind::Warning);
    return false;
}

void TeachingCommands::choose(int col, int row)
{
    if (!paused()) return;
    auto &T = solver::Teaching;
    T.ChoiceCol = col;
    T.ChoiceRow = row;
    // Raised last, when both coordinates are already in place, so a request never goes with an old
    // cell.
    T.ChoiceRequested = true;
}

// True means the key was used. Enter counts as used even when choose() refuses it because the
// search is not paused, as the user has then had the message.
bool TeachingCommands::resultsKey(int key)
{
    if (!studentRun()) return false;
    if (key == vk::Return) {
        choose(results_->col(), results_->row());
        return true;
    }
    if (key == vk::Back) {
        // Goes through the action, so Backspace and Ctrl+Z share one check for the pause.
        stepBackAction->trigger();
        return true;
    }
    return false;
}

void TeachingCommands::resultsDoubleClicked(int col, int row)
{
    if (studentRun()) choose(col, row);
}

void TeachingCommands::searchStarted()
{
    running_ = true;
    // Each run begins by following its log again, whatever the user did in the last one.
    userScrolled_ = false;
    allStepsAction->setEnabled(false);
    stepByStepAction->setEnabled(false);
    studentChoosesAction->setEnabled(false);
    // «Крок» is enabled in any teaching mode, the hint and the step back only when the student
    // chooses the pivot.
    stepAction->setEnabled(solver::Teaching.on());
    hintAction->setEnabled(solver::Teaching.StudentChooses);
    stepBackAction->setEnabled(solver::Teaching.StudentChooses);
    if (solver::Teaching.StudentChooses) showGuide();
}

void TeachingCommands::searchEnded()
{
    running_ = false;
    allStepsAction->setEnabled(true);
    stepByStepAction->setEnabled(true);
    studentChoosesAction->setEnabled(true);
    stepAction->setEnabled(false);
    hintAction->setEnabled(false);
    stepBackAction->setEnabled(false);
    guide_->hide();
}

void TeachingCommands::showGuide()
{
    // The dual method takes its own pivot: its line gives the rule and «Крок».
    const bool dual = solver::RunLog.blockCount() > 0 && solver::RunLog.latest().stage == solver::Stage::Dual;
    const std::string text = dual ? solver::messages::studentGuideDual() : solver::messages::studentGuide();
    guide_->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    guide_->setToolTip(guide_->text());
    guide_->show();
}

void TeachingCommands::showLog()
{
    // The guide is chosen again at each refresh, since the newest block may belong to another
    // stage than the one before.
    if (studentRun()) showGuide();
    // The first call attaches the rows to the grid; later ones only announce that their content
    // changed.
    if (results_->rowSource() != &rows_)
        results_->setRowSource(&rows_);
    else
        results_->rowSourceChanged();
    // Blocks are numbered from 0 here: with three in the log, the rows from headerRow(2) to the
    // log's last row are revealed. The log's own row count is used, so rows added by an overlay
    // are not scrolled to.
    const auto &log = solver::RunLog;
    if (!userScrolled_ && log.blockCount() > 0)
        results_->revealRows(log.headerRow(log.blockCount() - 1), log.rowCount());
}

} // namespace ui
