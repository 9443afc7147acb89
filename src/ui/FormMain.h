#pragma once
// The main window: the source simplex table with the controls for m, n and
// the Min/Max choice above, the results grid below, the six command buttons
// at the bottom. It is also what the solve run and the search talk to.
#include <QWidget>

#include <array>
#include <optional>

#include "model/ModelLink.h"
#include "solver/SolverHost.h"
#include "ui/controls/EventPump.h"

class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;

namespace ui {

class AnalysisCommand;
class ArtificialBasisCommands;
class BitmapButton;
class FractionView;
class GraphCommand;
class HelpCommand;
class Panel;
class ProblemFiles;
class SourceGridMenu;
class SpinEdit;
class Splitter;
class StringGrid;
class GridCopy;
class GridPaste;
class PrintCommand;
class ProblemEditor;
class ReportExport;
class TeachingCommands;

class TFormMain : public QWidget, public solver::SolverHost {
    Q_OBJECT
public:
    // Builds the layout and then runs FormCreate, as the window is created.
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    // The components, in the order of the layout's declaration.
    Panel *Panel2;
    BitmapButton *BitBtn_Count;
    BitmapButton *BitBtn_About;
    BitmapButton *BitBtn_Exit;
    Panel *Panel1;
    Panel *Panel4;
    Panel *Panel3;
    QGroupBox *GroupBox1;
    StringGrid *StGrid_SrcData;
    Panel *Panel5;
    QLabel *Label1;
    QLabel *Label2;
    SpinEdit *SpinEdit_m;
    SpinEdit *SpinEdit_n;
    Splitter *Splitter1;
    QGroupBox *GroupBox2;
    Panel *Panel6;
    StringGrid *StGrid_Results;
    Panel *Panel_TargetType;
    QLabel *Label3;
    QLabel *Label_StudentGuide;
    QRadioButton *RadioButton_Min;
    QRadioButton *RadioButton_Max;
    QMenu *PopupMenu1;
    BitmapButton *BitBtn_New;
    BitmapButton *BitBtn_Pause;
    BitmapButton *BitBtn_Stop;

    // Event handlers. The window wires each to its control under the
    // application's error guard; tests may call them directly.
    void FormCreate();
    void FormResize();
    void SpinEdit_mChange();
    void SpinEdit_nChange();
    void StGrid_SrcDataKeyPress(char32_t &key);
    void StGrid_SrcDataSelectCell(int aCol, int aRow, bool &canSelect);
    void StGrid_SrcDataEnter();
    void StGrid_SrcDataExit();
    void BitBtn_CountClick();
    void BitBtn_NewClick();
    void BitBtn_PauseClick();
    void BitBtn_StopClick();
    void BitBtn_AboutClick();
    void RadioButton_MinClick(QObject *sender);
    void RadioButton_MaxClick(QObject *sender);
    void StGrid_ResultsKeyDown(int &key, Qt::KeyboardModifiers shift);
    void StGrid_ResultsKeyPress(char32_t &key);
    void StGrid_ResultsEnter();
    void StGrid_ResultsExit();
    void Splitter1CanResize(int &newSize, bool &accept);

    // No run shown, as at start: the results grid and the run's log empty,
    // the outcome and the fractions gone, the input unlocked and «Новий
    // розрахунок» greyed. «Новий розрахунок» does this, and so does opening
    // a problem.
    void clearRun();

    // The output commands: copy, paste, the report's export and its print.
    GridCopy *gridCopy() const { return gridCopy_; }
    GridPaste *gridPaste() const { return gridPaste_; }
    ReportExport *reportExport() const { return reportExport_; }
    PrintCommand *printCommand() const { return printCommand_; }

    // The window's own context menu (nullptr: none).
    QMenu *popupMenu() const { return popupMenu_; }

    // The source grid's right-click menu, and the file commands on it.
    SourceGridMenu *sourceGridMenu() const { return sourceGridMenu_; }
    ProblemFiles *problemFiles() const { return problemFiles_; }
    ArtificialBasisCommands *artificialCommands() const { return artificial_; }
    TeachingCommands *teachingCommands() const { return teaching_; }
    FractionView *fractionView() const { return fractionView_; }
    AnalysisCommand *analysisCommand() const { return analysis_; }
    GraphCommand *graphCommand() const { return graph_; }
    HelpCommand *helpCommand() const { return help_; }
    ProblemEditor *problemEditor() const { return problemEditor_; }
    // The natural-form problem the table was converted from, if any.
    model::ModelLink &modelLink() { return modelLink_; }

    // Closing the window during a search only asks the search to end: the
    // close is held back while searchRunning() and completed once the solve
    // run has returned. terminated() is set by every close.
    bool searchRunning() const { return searchRunning_; }

    // RadioButton_Min checked: the goal as Calculate reads it.
    bool minimumChosen() const;
    // How the latest solve run ended; nothing before the first, or when an
    // error escaped the run before its search.
    const std::optional<solver::RunOutcome> &lastOutcome() const { return lastOutcome_; }

    // solver::SolverHost
    void beep() override;
    void showMessage(std::string_view text, solver::MsgKind kind) override;
    void showOutcome(const solver::RunOutcome &outcome) override;
    void processMessages() override;
    void waitForMessages() override;
    void searchWaits() override;
    bool terminated() const override { return terminated_; }
    void lockControls() override;
    void unlockControls() override;
    void setResultsRowCount(int rows) override;
    void clearResultsRow(int row) override;
    void setResultsCell(int col, int row, std::string_view text) override;
    void showResultsLog() override;
    void showArtificialColumns(int artificials) override;

protected:
    // The solve run of the Calculate command. BitBtn_CountClick runs it under
    // the error guard and then completes a close held back during its search.
    virtual void runSolve();

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A box of the solver's: under the outcome of a search, the integer
    // conditions left out; the search's last box goes into the report.
    void showSolverBox(QString shown, solver::MsgKind kind);
    void buildLayout();
    void buildSourceArea();
    void buildResultsArea();
    void buildTabOrder();
    void wireEvents();
    // After a solve run: a close that came during its search is completed now.
    void completeHeldClose();
    // The six command buttons in the order the layout creates them.
    std::array<BitmapButton *, 6> commandButtons() const;
    // The first enabled command button whose access key is that of `key`;
    // nullptr if none.
    BitmapButton *accessKeyTarget(const QKeySequence &key) const;
    // The same for the Latin key (a virtual-key code 'A'..'Z') on which the
    // Ukrainian layout has the access key's letter.
    BitmapButton *accessKeyTarget(int latinKey) const;
    void wireLayoutKeys();
    // The Latin key of a letter's key on its layout ('H' for Р); 0 if none.
    static int layoutKey(QChar letter);

    QMenu *popupMenu_ = nullptr;
    SourceGridMenu *sourceGridMenu_ = nullptr;
    ProblemFiles *problemFiles_ = nullptr;
    ProblemEditor *problemEditor_ = nullptr;
    TeachingCommands *teaching_ = nullptr;
    ArtificialBasisCommands *artificial_ = nullptr;
    FractionView *fractionView_ = nullptr;
    AnalysisCommand *analysis_ = nullptr;
    GraphCommand *graph_ = nullptr;
    HelpCommand *help_ = nullptr;
    GridCopy *gridCopy_ = nullptr;
    GridPaste *gridPaste_ = nullptr;
    ReportExport *reportExport_ = nullptr;
    PrintCommand *printCommand_ = nullptr;
    EventPump pump_;
    model::ModelLink modelLink_;
    bool terminated_ = false;
    bool searchRunning_ = false;
    std::optional<solver::RunOutcome> lastOutcome_;
    bool centred_ = false;
};

} // namespace ui
