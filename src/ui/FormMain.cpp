#include "ui/FormMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QShortcut>
#include <QShortcutEvent>
#include <QVBoxLayout>
#include <stdexcept>

#include "editor/CellEntry.h"
#include "editor/Dimensions.h"
#include "solver/LogModel.h"
#include "solver/SolveRun.h"
#include "state/ProblemState.h"
#include "ui/AboutBox.h"
#include "ui/AppInfo.h"
#include "ui/Application.h"
#include "ui/Look.h"
#include "ui/Panel.h"
#include "ui/SourceGridMenu.h"
#include "ui/analysis/AnalysisCommand.h"
#include "ui/analysis/AnalysisPanel.h"
#include "ui/artificial/ArtificialBasis.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/Enabling.h"
#include "ui/controls/Glyphs.h"
#include "ui/controls/KeyCodes.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/Splitter.h"
#include "ui/controls/StringGrid.h"
#include "ui/controls/WindowShortcuts.h"
#include "ui/files/ProblemFiles.h"
#include "ui/fractions/FractionView.h"
#include "ui/help/HelpCommand.h"
#include "ui/output/GridCopy.h"
#include "ui/output/GridPaste.h"
#include "ui/output/PrintCommand.h"
#include "ui/output/ReportExport.h"
#include "ui/plane/GraphCommand.h"
#include "ui/problem/ProblemEditor.h"
#include "ui/teaching/Teaching.h"

namespace ui {

using state::Problem;

namespace {

// The keys that the results grid lets through: moving about (Tab, the
// arrows, Page Up/Down, Home, End), Enter, Esc, and Alt and F4 so that
// Alt+F4 still closes the window. Every other key becomes vk::NoName, a
// reserved code that neither the grid nor its editor acts on.
constexpr int ResultsGridKeys[] = {vk::Tab,  vk::Return, vk::Menu, vk::Escape, vk::Prior, vk::Next, vk::End,
                                   vk::Home, vk::Left,   vk::Up,   vk::Right,  vk::Down,  vk::F4};

QLabel *blueLabel(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(look::font(10, true));
    look::setTextColour(l, look::blue);
    l->setTextFormat(Qt::PlainText);
    l->move(left, top);
    l->resize(l->sizeHint());
    return l;
}

BitmapButton *commandButton(QWidget *parent, const char *name, const QString &caption, int left, int width,
                            const glyphs::Pair &glyph, int spacing)
{
    auto *b = new BitmapButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, 4, width, 25);
    b->setGlyph(glyph.enabled, glyph.disabled);
    b->setSpacing(spacing);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

Panel *plainPanel(QWidget *parent, const char *name)
{
    auto *p = new Panel(parent);
    p->setObjectName(QLatin1String(name));
    return p;
}

QVBoxLayout *fill(QWidget *container)
{
    auto *l = new QVBoxLayout(container);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

// The settings both grids share in the layout.
void setUpGrid(StringGrid *grid, const char *name)
{
    grid->setObjectName(QLatin1String(name));
    grid->setFont(look::font(10));
    look::setTextColour(grid, look::windowText());
    grid->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    grid->setDefaultRowHeight(20);
    grid->setDefaultColWidth(64);
    grid->setEditing(true);
}

QGroupBox *groupBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    g->setFont(look::font(10, true));
    look::setTextColour(g, look::maroon);
    return g;
}

} // namespace

TFormMain::TFormMain(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(appinfo::mainCaption());
    setFont(look::font(8));
    resize(640, 480);
    setMinimumSize(640, 460);

    buildLayout();
    buildTabOrder();
    wireEvents();
    sourceGridMenu_ = new SourceGridMenu(StGrid_SrcData);
    problemFiles_ = new ProblemFiles(*this, *sourceGridMenu_);
    // In this order: the menus list their items as these add them.
    gridCopy_ = new GridCopy(*this, *sourceGridMenu_);
    gridPaste_ = new GridPaste(*this, *sourceGridMenu_);
    reportExport_ = new ReportExport(*this);
    printCommand_ = new PrintCommand(*this, *reportExport_);
    artificial_ = new ArtificialBasisCommands(this, PopupMenu1, sourceGridMenu_, StGrid_Results);
    problemEditor_ = new ProblemEditor(*this, *sourceGridMenu_);
    // The analysis's part stands under the log, above the student's guide.
    analysis_ = new AnalysisCommand(
        this, PopupMenu1, fractionView_, &modelLink_, [this] { return minimumChosen(); },
        qobject_cast<QVBoxLayout *>(GroupBox2->layout()), 2);
    graph_ = new GraphCommand(
        this, PopupMenu1, sourceGridMenu_, [this] { return RadioButton_Max->isChecked(); }, modelLink_);
    // Last: «Довідка» closes the source grid's menu, and gives the items of
    // both menus their tips.
    help_ = new HelpCommand(this, sourceGridMenu_, {sourceGridMenu_, PopupMenu1});
    new WindowShortcutsFirst(this);

    guarded([this] { FormCreate(); });
    // The empty table at start: typing into it loses nothing a file held.
    problemFiles_->markKept(false);
}

TFormMain::~TFormMain() = default;

void TFormMain::buildLayout()
{
    auto *outer = fill(this);

    Panel2 = plainPanel(this, "Panel2");
    Panel2->setFixedHeight(32);
    BitBtn_Count =
        commandButton(Panel2, "BitBtn_Count", QStringLiteral("&Розрахувати"), 8, 121, glyphs::calculate(), 10);
    BitBtn_Count->setDefault(true);
    BitBtn_About =
        commandButton(Panel2, "BitBtn_About", QStringLiteral("&Про програму..."), 416, 129, glyphs::about(), 10);
    BitBtn_Exit = commandButton(Panel2, "BitBtn_Exit", QStringLiteral("&Вихід"), 552, 73, glyphs::exit(), 4);

    Panel1 = plainPanel(this, "Panel1");
    buildSourceArea();
    buildResultsArea();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    teaching_ = new TeachingCommands(this, PopupMenu1, StGrid_Results, Label_StudentGuide);
    fractionView_ = new FractionView(this, PopupMenu1, StGrid_Results);

    BitBtn_New =
        commandButton(Panel2, "BitBtn_New", QStringLiteral("&Новий розрахунок"), 280, 129, glyphs::newRun(), 4);
    BitBtn_Pause = commandButton(Panel2, "BitBtn_Pause", QStringLiteral("&Пауза"), 136, 65, glyphs::pause(), 2);
    BitBtn_Stop = commandButton(Panel2, "BitBtn_Stop", QStringLiteral("Стоп"), 208, 65, glyphs::stop(), 2);

    outer->addWidget(Panel1, 1);
    outer->addWidget(Panel2);
}

void TFormMain::buildSourceArea()
{
    auto *panel1Layout = fill(Panel1);

    Splitter1 = new Splitter(Qt::Vertical, Panel1);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(9);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setOpaqueResize(true);
    panel1Layout->addWidget(Splitter1);

    Panel4 = plainPanel(Splitter1, "Panel4");
    Panel3 = plainPanel(Splitter1, "Panel3");
    Panel3->setMinimumHeight(100);

    GroupBox1 = groupBox(Panel3, "GroupBox1", QStringLiteral(" Вихідна симплекс-таблиця "));
    fill(Panel3)->addWidget(GroupBox1);
    auto *group1Layout = fill(GroupBox1);
    group1Layout->setContentsMargins(look::groupBoxMargin, look::groupBoxMargin, look::groupBoxMargin,
                                     look::groupBoxMargin);

    StGrid_SrcData = new StringGrid(GroupBox1);
    setUpGrid(StGrid_SrcData, "StGrid_SrcData");

    Panel5 = plainPanel(GroupBox1, "Panel5");
    Panel5->setFixedHeight(28);
    group1Layout->addWidget(Panel5);
    group1Layout->addWidget(StGrid_SrcData, 1);

    Label1 = blueLabel(Panel5, "Label1", QStringLiteral("Кількість рівнянь: "), 7, 3);
    Label2 = blueLabel(Panel5, "Label2", QStringLiteral("Кількість змінних: "), 201, 2);

    auto spin = [this](const char *name, int left, int minValue, int maxValue, int value) {
        auto *s = new SpinEdit(Panel5);
        s->setObjectName(QLatin1String(name));
        s->setFont(look::font(9, true));
        look::setTextColour(s, look::windowText());
        s->setRange(minValue, maxValue);
        s->setValue(value);
        s->setGeometry(left, 0, 49, 22);
        s->setFocusPolicy(Qt::StrongFocus);
        return s;
    };
    SpinEdit_m = spin("SpinEdit_m", 144, 1, state::MaxEquations, 2);
    SpinEdit_n = spin("SpinEdit_n", 336, 2, state::MaxVariables, 4);

    // Splitter1 holds Panel3 above Panel4; Panel3 keeps its height when the
    // window grows, the results take the rest.
    Splitter1->addWidget(Panel3);
    Splitter1->addWidget(Panel4);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
}

void TFormMain::buildResultsArea()
{
    GroupBox2 = groupBox(Panel4, "GroupBox2", QStringLiteral(" Результати пошуку "));
    fill(Panel4)->addWidget(GroupBox2);
    auto *group2Layout = fill(GroupBox2);
    group2Layout->setContentsMargins(look::groupBoxMargin, look::groupBoxMargin, look::groupBoxMargin,
                                     look::groupBoxMargin);

    Panel6 = plainPanel(GroupBox2, "Panel6");
    Panel6->setFixedHeight(4);
    StGrid_Results = new StringGrid(GroupBox2);
    setUpGrid(StGrid_Results, "StGrid_Results");
    StGrid_Results->setRowCount(2);
    group2Layout->addWidget(Panel6);
    group2Layout->addWidget(StGrid_Results, 1);
    // Under the log, shown only while a student's run waits for a choice.
    Label_StudentGuide = new QLabel(GroupBox2);
    Label_StudentGuide->setObjectName(QStringLiteral("Label_StudentGuide"));
    Label_StudentGuide->setFont(look::font(8, true));
    look::setTextColour(Label_StudentGuide, look::blue);
    Label_StudentGuide->setTextFormat(Qt::PlainText);
    Label_StudentGuide->setWordWrap(true);
    Label_StudentGuide->hide();
    group2Layout->addWidget(Label_StudentGuide);

    Panel_TargetType = plainPanel(Panel5, "Panel_TargetType");
    Panel_TargetType->setBevels(Panel::Bevel::Lowered, Panel::Bevel::Raised);
    Panel_TargetType->setGeometry(392, 0, 232, 22);
    Label3 = blueLabel(Panel_TargetType, "Label3", QStringLiteral("Шукати: "), 4, 2);

    auto radio = [this](const char *name, const QString &caption, int left, int width) {
        auto *r = new QRadioButton(caption, Panel_TargetType);
        r->setObjectName(QLatin1String(name));
        r->setFont(look::font(8, true));
        look::setTextColour(r, look::purple);
        r->setGeometry(left, 2, width, 17);
        return r;
    };
    RadioButton_Min = radio("RadioButton_Min", QStringLiteral("Мінімум"), 67, 73);
    RadioButton_Max = radio("RadioButton_Max", QStringLiteral("Максимум"), 142, 88);
    RadioButton_Min->setChecked(true);

    // The area below the splitter bar keeps at least 91 pixels, so that 100
    // remain below Panel3 (bar and results) whatever the drag or the resize.
    Panel4->setMinimumHeight(91);
    const int panel1Height = height() - Panel2->height();
    Splitter1->setSizes({160, panel1Height - 160 - Splitter1->handleWidth()});
}

void TFormMain::buildTabOrder()
{
    // Only the checked radio button is a tab stop.
    auto tabStopWhenChecked = [](QRadioButton *r) {
        r->setFocusPolicy(r->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        connect(r, &QRadioButton::toggled, r,
                [r](bool on) { r->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); });
    };
    tabStopWhenChecked(RadioButton_Min);
    tabStopWhenChecked(RadioButton_Max);

    QWidget *order[] = {BitBtn_Count, BitBtn_Pause, BitBtn_New, BitBtn_About,    BitBtn_Exit,
                        BitBtn_Stop,  SpinEdit_m,   SpinEdit_n, RadioButton_Min, RadioButton_Max};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TFormMain::wireEvents()
{
    auto click = [this](BitmapButton *b, void (TFormMain::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    click(BitBtn_Count, &TFormMain::BitBtn_CountClick);
    click(BitBtn_About, &TFormMain::BitBtn_AboutClick);
    click(BitBtn_New, &TFormMain::BitBtn_NewClick);
    click(BitBtn_Pause, &TFormMain::BitBtn_PauseClick);
    click(BitBtn_Stop, &TFormMain::BitBtn_StopClick);
    // The close kind: a click closes the window as its close box does.
    connect(BitBtn_Exit, &QPushButton::clicked, this, [this] { close(); });

    connect(RadioButton_Min, &QRadioButton::clicked, this,
            [this] { guarded([this] { RadioButton_MinClick(RadioButton_Min); }); });
    connect(RadioButton_Max, &QRadioButton::clicked, this,
            [this] { guarded([this] { RadioButton_MaxClick(RadioButton_Max); }); });

    SpinEdit_m->onChange = [this] { SpinEdit_mChange(); };
    SpinEdit_n->onChange = [this] { SpinEdit_nChange(); };

    StGrid_SrcData->onKeyPress = [this](char32_t &key) { StGrid_SrcDataKeyPress(key); };
    StGrid_SrcData->onSelectCell = [this](int col, int row, bool &canSelect) {
        StGrid_SrcDataSelectCell(col, row, canSelect);
    };
    StGrid_SrcData->onEnter = [this] { StGrid_SrcDataEnter(); };
    StGrid_SrcData->onExit = [this] { StGrid_SrcDataExit(); };

    StGrid_Results->onKeyDown = [this](int &key, Qt::KeyboardModifiers shift) { StGrid_ResultsKeyDown(key, shift); };
    StGrid_Results->onKeyPress = [this](char32_t &key) { StGrid_ResultsKeyPress(key); };
    StGrid_Results->onEnter = [this] { StGrid_ResultsEnter(); };
    StGrid_Results->onExit = [this] { StGrid_ResultsExit(); };
    StGrid_Results->onDblClick = [this](int col, int row) { teaching_->resultsDoubleClicked(col, row); };

    Splitter1->onCanResize = [this](int &newSize, bool &accept) {
        guarded([&] { Splitter1CanResize(newSize, accept); });
    };

    // Access keys are dispatched by the window, not by Qt's shortcut map,
    // which would only move the focus between two buttons sharing a letter.
    for (BitmapButton *b : commandButtons())
        b->installEventFilter(this);
    wireLayoutKeys();

    // Alt+F4 closes the window on every platform, also where no window
    // manager turns it into a close request (a window manager that does takes
    // the key before it gets here).
    auto *altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    altF4->setContext(Qt::WindowShortcut);
    connect(altF4, &QShortcut::activated, this, [this] { close(); });
    connect(altF4, &QShortcut::activatedAmbiguously, this, [this] { close(); });
}

void TFormMain::wireLayoutKeys()
{
    // The captions' access keys are Cyrillic letters. With a Latin keyboard
    // layout active, Alt and the key on which the Ukrainian layout has that
    // letter (H for Р, G for П, Y for Н, D for В) presses the button too.
    QList<int> latinKeys;
    for (BitmapButton *b : commandButtons()) {
        const int key = layoutKey(b->accessKey());
        if (key == 0 || key == b->accessKey().toUpper().unicode() || latinKeys.contains(key)) continue;
        latinKeys << key;
        auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(key)), this);
        shortcut->setContext(Qt::WindowShortcut);
        auto press = [this, key] {
            if (BitmapButton *target = accessKeyTarget(key)) target->click();
        };
        // Where a layout offers both the letter and its Latin key, the two
        // shortcuts compete and Qt reports an ambiguous match: the same press.
        connect(shortcut, &QShortcut::activated, this, press);
        connect(shortcut, &QShortcut::activatedAmbiguously, this, press);
    }
}

int TFormMain::layoutKey(QChar letter)
{
    if (letter.isNull()) return 0;
    // The Windows virtual-key code of a letter is the Latin letter of its key.
    const QKeyEvent event(QEvent::KeyPress, letter.toUpper().unicode(), Qt::NoModifier, QString(letter));
    const int code = virtualKey(event);
    return code >= 'A' && code <= 'Z' ? code : 0;
}

// ---- Table dimensions -------------------------------------------------------

void TFormMain::FormCreate()
{
    editor::FormCreate(*StGrid_SrcData, *StGrid_Results, *SpinEdit_m, *SpinEdit_n);
    BitBtn_New->setEnabled(false);
    BitBtn_Pause->setEnabled(false);
    BitBtn_Stop->setEnabled(false);
}

void TFormMain::SpinEdit_mChange() { editor::SpinEdit_mChange(*StGrid_SrcData, *SpinEdit_m); }

void TFormMain::SpinEdit_nChange() { editor::SpinEdit_nChange(*StGrid_SrcData, *StGrid_Results, *SpinEdit_n); }

// ---- Cell entry -------------------------------------------------------------

void TFormMain::StGrid_SrcDataKeyPress(char32_t &key) { editor::StGrid_SrcDataKeyPress(*StGrid_SrcData, key); }

void TFormMain::StGrid_SrcDataSelectCell(int aCol, int aRow, bool &canSelect)
{
    editor::StGrid_SrcDataSelectCell(*StGrid_SrcData, aCol, aRow, canSelect);
}

void TFormMain::StGrid_SrcDataEnter() { editor::StGrid_SrcDataEnter(*StGrid_SrcData); }

void TFormMain::StGrid_SrcDataExit() { editor::StGrid_SrcDataExit(*StGrid_SrcData); }

// ---- Run controls -----------------------------------------------------------

void TFormMain::BitBtn_CountClick()
{
    analysis_->runStarting();
    fractionView_->runStarting();
    guarded([this] { runSolve(); });
    // An error that escaped the run must not leave a close held back forever.
    searchRunning_ = false;
    fractionView_->runEnded();
    analysis_->runEnded();
    completeHeldClose();
}

void TFormMain::runSolve()
{
    // What the run is to do, read once: the run holds to it whatever the
    // user sets meanwhile.
    solver::RunOptions options;
    options.direction = minimumChosen() ? solver::Direction::Minimum : solver::Direction::Maximum;
    options.allSteps = teaching_->allSteps();
    options.stepByStep = teaching_->stepByStep();
    options.studentChooses = teaching_->studentChooses();
    options.artificialBasis = artificial_->chosen();
    options.method = artificial_->method();
    options.equations = modelLink_.equationTexts(minimumChosen());
    lastOutcome_.reset();
    lastOutcome_ = solver::runSolve(*this, options);
}

void TFormMain::completeHeldClose()
{
    if (terminated_ && isVisible()) close();
}

void TFormMain::BitBtn_NewClick() { clearRun(); }

void TFormMain::clearRun()
{
    analysis_->runStarting();
    fractionView_->logClearing();
    Problem.InputLocked = false;
    SpinEdit_n->setReadOnlyMode(false);
    SpinEdit_m->setReadOnlyMode(false);
    Panel_TargetType->setEnabled(true);
    StGrid_Results->setRowCount(2);
    StGrid_Results->clearRow(1);
    solver::RunLog.clear(); // the grid's readers ask the log which rows are its blocks
    artificial_->showColumns(0);
    reportExport_->clearOutcome();
    setCommandEnabled(BitBtn_New, false);
}

void TFormMain::BitBtn_PauseClick()
{
    // A student's run waits at every table for the student's choice: there
    // is nothing to pause, and a pause released would let the search run on
    // to its end with no choice of the student's.
    if (solver::Teaching.StudentChooses) return;
    Problem.Paused = !Problem.Paused;
}

void TFormMain::BitBtn_StopClick() { Problem.StopRequested = true; }

void TFormMain::BitBtn_AboutClick()
{
    if (AboutBox) AboutBox->ShowModal();
}

void TFormMain::RadioButton_MinClick(QObject *sender)
{
    auto *button = qobject_cast<QRadioButton *>(sender);
    if (!button) throw std::runtime_error("Invalid class typecast");
    button->setChecked(true);
    RadioButton_Max->setChecked(false);
}

void TFormMain::RadioButton_MaxClick(QObject *sender)
{
    auto *button = qobject_cast<QRadioButton *>(sender);
    if (!button) throw std::runtime_error("Invalid class typecast");
    button->setChecked(true);
    RadioButton_Min->setChecked(false);
}

// ---- The read-only results grid --------------------------------------------

void TFormMain::StGrid_ResultsKeyDown(int &key, Qt::KeyboardModifiers)
{
    if (teaching_->resultsKey(key)) {
        key = vk::NoName;
        return;
    }
    for (int kept : ResultsGridKeys)
        if (key == kept) return;
    key = vk::NoName;
}

void TFormMain::StGrid_ResultsKeyPress(char32_t &key) { key = 0; }

void TFormMain::StGrid_ResultsEnter() { popupMenu_ = PopupMenu1; }

void TFormMain::StGrid_ResultsExit() { popupMenu_ = nullptr; }

void TFormMain::contextMenuEvent(QContextMenuEvent *event)
{
    if (!popupMenu_) {
        event->ignore();
        return;
    }
    popupMenu_->popup(event->globalPos());
    event->accept();
}

// ---- Splitter and resize limits ---------------------------------------------

void TFormMain::Splitter1CanResize(int &newSize, bool &)
{
    const int h = Panel1->height();
    if (h - newSize < 100) newSize = h - 100;
}

void TFormMain::FormResize()
{
    // The splitter's own record of Panel3's height: current even while the
    // panel's new geometry is still on its way.
    const int h = Panel1->height();
    int t = Splitter1->sizes().value(0);
    if (h - t < 100) t = h - 100;
    // Pinned, so that a higher window gives its extra height to the results
    // and never hands Panel3 back a height it had before.
    Splitter1->setSizes({t, h - t - Splitter1->handleWidth()});
}

void TFormMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible()) guarded([this] { FormResize(); });
}

// ---- Window ----------------------------------------------------------------

void TFormMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (centred_) return;
    centred_ = true;
    look::centreOnScreen(this);
    // The program's only working window takes the keyboard when it first
    // appears. A window manager would activate it anyway; on an X server
    // without one (a kiosk, Xvfb) nothing else would, and no key would reach it.
    activateWindow();
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    terminated_ = true;
    if (searchRunning_) {
        // The search sees the flag after its message processing and returns;
        // the solve run then finishes and closes the window for real.
        event->ignore();
        return;
    }
    // Work a file held and the user changed, or an editor text never
    // transferred or saved: asked about, and only then. A table never opened
    // or saved closes at once.
    bool closing = true;
    guarded([this, &closing] {
        if (!problemFiles_->workUnsaved()) return;
        switch (askSave(QStringLiteral("Задачу змінено, а зміни не збережено.\rЗберегти їх перед виходом?"))) {
        case SaveAnswer::Save: closing = problemFiles_->save(); break;
        case SaveAnswer::Discard: break;
        case SaveAnswer::Cancel: closing = false; break;
        }
    });
    if (!closing) {
        terminated_ = false;
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

void TFormMain::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Enter reached the window: the focused control did not take it.
    QWidget *focus = focusWidget();
    if (StGrid_SrcData->isEditorOpen() && focus == StGrid_SrcData->inplaceEditor()) {
        // The cell being edited is committed first, as a click on it would,
        // so that the run solves the value the user sees in it.
        StGrid_SrcData->moveTo(StGrid_SrcData->col(), StGrid_SrcData->row());
        if (BitBtn_Count->isEnabled() && BitBtn_Count->isVisible()) BitBtn_Count->click();
        return;
    }
    if (auto *button = qobject_cast<BitmapButton *>(focus)) {
        // A focused button takes Enter: it presses that button.
        if (button->isEnabled()) button->click();
        return;
    }
    if (auto *grid = qobject_cast<StringGrid *>(focus); grid && grid->editing()) return;
    // The results grid is read-only, its editor too: Enter there never runs
    // Calculate, which would rewrite the log the user is reading.
    if (focus && StGrid_Results->isAncestorOf(focus)) return;
    // Nor does it from the analysis's part, which reads that log's optimum.
    if (focus && analysis_->panel()->isAncestorOf(focus)) return;
    if (BitBtn_Count->isEnabled() && BitBtn_Count->isVisible()) BitBtn_Count->click();
}

std::array<BitmapButton *, 6> TFormMain::commandButtons() const
{
    return {BitBtn_Count, BitBtn_About, BitBtn_Exit, BitBtn_New, BitBtn_Pause, BitBtn_Stop};
}

BitmapButton *TFormMain::accessKeyTarget(const QKeySequence &key) const
{
    for (BitmapButton *b : commandButtons())
        if (b->isEnabled() && b->isVisible() && QKeySequence::mnemonic(b->text()) == key) return b;
    return nullptr;
}

BitmapButton *TFormMain::accessKeyTarget(int latinKey) const
{
    for (BitmapButton *b : commandButtons())
        if (b->isEnabled() && b->isVisible() && layoutKey(b->accessKey()) == latinKey) return b;
    return nullptr;
}

bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Shortcut && qobject_cast<BitmapButton *>(watched)) {
        if (BitmapButton *target = accessKeyTarget(static_cast<QShortcutEvent *>(event)->key())) target->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- solver::SolverHost ----------------------------------------------------

void TFormMain::beep() { Beep(); }

void TFormMain::showMessage(std::string_view text, solver::MsgKind kind)
{
    showSolverBox(QString::fromUtf8(text.data(), qsizetype(text.size())), kind);
}

void TFormMain::showOutcome(const solver::RunOutcome &outcome)
{
    if (outcome.kind == solver::OutcomeKind::Stopped) return;
    QString shown = QString::fromStdString(solver::outcomeMessage(outcome));
    // An optimum of a table converted from a natural-form problem: the
    // model's own variables and objective after the usual text.
    if (outcome.kind == solver::OutcomeKind::Optimum) {
        if (const auto point = solver::RunLog.finalPoint(state::Problem.VariableCount)) {
            const auto values =
                modelLink_.valuesAfterRun(outcome.direction == solver::Direction::Minimum, point->x, point->value);
            for (std::size_t i = 0; i < values.size(); ++i)
                shown += (i == 0 ? QStringLiteral("\r\r") : QStringLiteral("\r")) + QString::fromStdString(values[i]);
        }
    }
    showSolverBox(shown, solver::outcomeBoxKind(outcome));
}

void TFormMain::showSolverBox(QString shown, solver::MsgKind kind)
{
    // Whatever a search ends with, under it: integer conditions left out.
    if (searchRunning_)
        if (const std::string note = modelLink_.integerNote(minimumChosen()); !note.empty())
            shown += QStringLiteral("\r\r") + QString::fromStdString(note);
    // The box a search ends with goes into the report.
    if (searchRunning_) reportExport_->setOutcome(shown);
    switch (kind) {
    case solver::MsgKind::Error: MessageDlg(shown, MsgKind::Error); break;
    case solver::MsgKind::Warning: MessageDlg(shown, MsgKind::Warning); break;
    case solver::MsgKind::Information: MessageDlg(shown, MsgKind::Information); break;
    }
}

void TFormMain::processMessages() { pump_.pump(); }

void TFormMain::waitForMessages() { pump_.wait(); }

void TFormMain::searchWaits() { fractionView_->runWaits(); }

bool TFormMain::minimumChosen() const { return RadioButton_Min->isChecked(); }

void TFormMain::lockControls()
{
    setCommandEnabled(BitBtn_Count, false);
    setCommandEnabled(BitBtn_New, false);
    setCommandEnabled(BitBtn_Pause, true);
    setCommandEnabled(BitBtn_Stop, true);
    SpinEdit_n->setReadOnlyMode(true);
    SpinEdit_m->setReadOnlyMode(true);
    setCommandEnabled(Panel_TargetType, false);
    StGrid_SrcData->setEditing(false);
    teaching_->searchStarted();
    artificial_->searchStarted();
    searchRunning_ = true;
    reportExport_->clearOutcome();
}

void TFormMain::unlockControls()
{
    searchRunning_ = false;
    setCommandEnabled(BitBtn_Count, true);
    setCommandEnabled(BitBtn_New, true);
    setCommandEnabled(BitBtn_Pause, false);
    setCommandEnabled(BitBtn_Stop, false);
    teaching_->searchEnded();
    artificial_->searchEnded();
}

void TFormMain::setResultsRowCount(int rows) { StGrid_Results->setRowCount(rows); }

void TFormMain::clearResultsRow(int row) { StGrid_Results->clearRow(row); }

void TFormMain::setResultsCell(int col, int row, std::string_view text) { StGrid_Results->setCell(col, row, text); }

void TFormMain::showResultsLog()
{
    // The fractions shown while the run waited are of the log before this
    // change: the decimal log comes back until the run waits again.
    fractionView_->logChanging();
    teaching_->showLog();
}

void TFormMain::showArtificialColumns(int artificials) { artificial_->showColumns(artificials); }

} // namespace ui
