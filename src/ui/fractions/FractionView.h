#pragma once
// «Звичайні дроби» (F8, and a checkable item of the results grid's menu):
// every logged block of the results grid shown in exact fractions, from a
// replay of the last solve run's own pivots in rational arithmetic. Cells
// whose 80-bit value and exact value differ by more than a relative 1e-12
// are marked, with both values in their tooltip; rows after the final block
// say where exact arithmetic would have chosen another pivot, and why
// fractions stop short of a block. Off, the grid is exactly the decimal log.
//
// The replay runs on a worker thread, only when the view is on and no search
// is running, or while a step-by-step or a student's run waits (the replay
// of the run so far, started anew each time the run waits after a change of
// its log); a long one shows its progress in a row under the log, and
// switching off cancels it.
//
// The replay job (ReplayJob), the marks (Marks) and the two logs the
// fractions are shown over (FractionLog) each have a file of their own.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QTimer;
class QWidget;
class QAbstractItemDelegate;

namespace ui {

class FractionLog;
class StringGrid;
struct ReplayJob;

class FractionView : public QObject {
    Q_OBJECT
public:
    // Adds the item to the menu and its shortcut F8 to the window.
    FractionView(QWidget *window, QMenu *menu, StringGrid *results);
    ~FractionView() override;

    QAction *action() const { return action_; }
    // The grid shows fractions (and the rows after the log) now.
    bool showing() const { return showing_; }
    bool replaying() const { return bool(job_); }

    // The solve run is about to write the log: the decimal log comes back,
    // and nothing is replayed until runEnded().
    void runStarting();
    void runEnded();
    // A step-by-step or a student's run waits: its log so far is replayed.
    void runWaits();
    // A running search is about to show a change of its log.
    void logChanging();
    // New is about to empty the log.
    void logClearing();

    // The tooltip of a marked cell; empty for a cell that is not marked.
    QString markAt(int col, int row) const;
    // A replay running longer than this shows its progress under the log.
    void setProgressDelay(int ms) { progressDelay_ = ms; }
    // Run on a replay's own thread after each unit of its work, by the
    // replays started from now on: a test holds a replay there to look at
    // the window while one runs, however fast the machine.
    void setReplayPace(std::function<void()> pace) { pace_ = std::move(pace); }

    // A row appended under the log (a note or the progress of a replay).
    bool isNoteRow(int row) const { return noteFrom_ > 0 && row >= noteFrom_; }

signals:
    // The grid has taken a finished replay's fractions and notes.
    void shown();

private:
    void toggled(bool on);
    void startReplay();
    void jobFinished(const std::shared_ptr<ReplayJob> &job);
    void cancelReplay();
    void showProgress();
    void apply(ReplayJob &job);
    void restore();
    void appendRows(const std::vector<QString> &texts);
    void removeAppendedRows();
    // The notes under the log.
    void layOutAppendedRows();
    // The rows after the log spanned across the grid, in lines.
    void layOutNoteRows(int first, const std::vector<QString> &texts);

    StringGrid *grid_;
    QAction *action_;
    QTimer *progress_;
    QAbstractItemDelegate *marksDelegate_;
    QAbstractItemDelegate *plainDelegate_ = nullptr;
    int progressDelay_ = 300;
    std::function<void()> pace_;
    bool runInProgress_ = false;
    bool runWaiting_ = false; // since the run's last change of its log
    bool showing_ = false;

    std::shared_ptr<ReplayJob> job_;
    std::vector<std::shared_ptr<ReplayJob>> finishing_; // cancelled, their threads still ending
    // The log replayed for or shown over, until it is put back.
    std::unique_ptr<FractionLog> log_;
    int noteFrom_ = 0; // the first appended row with a text (0: none)
    std::vector<QString> notes_;
};

} // namespace ui
