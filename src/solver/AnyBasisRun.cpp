#include "solver/AnyBasisRun.h"

#include <chrono>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "solver/ArtificialStart.h"
#include "solver/CanonicalForm.h"
#include "solver/DriveOut.h"
#include "solver/DualEnteringColumn.h"
#include "solver/DualLeavingRow.h"
#include "solver/EnteringColumn.h"
#include "solver/LeavingRow.h"
#include "solver/LogModel.h"
#include "solver/MEnteringColumn.h"
#include "solver/MObjective.h"
#include "solver/Messages.h"
#include "solver/OutcomeCheck.h"
#include "solver/PassGate.h"
#include "solver/PassRecord.h"
#include "solver/PhaseOneObjective.h"
#include "solver/Pivot.h"
#include "solver/PriceOut.h"
#include "solver/RelativeZero.h"
#include "solver/SolveRun.h"
#include "solver/StudentPause.h"
#include "solver/Tableau.h"
#include "solver/VertexBound.h"
#include "state/CheckedInt.h"
#include "state/Errors.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"

namespace solver {

namespace {

using state::addChecked;

bool basisIsDistinct()
{
    const auto &P = state::Problem;
    for (std::int32_t i = 1; i <= P.EquationCount; ++i)
        for (std::int32_t j = i + 1; j <= P.EquationCount; ++j)
            if (P.Basis[i] == P.Basis[j]) return false;
    return true;
}

bool basisInColumns()
{
    const auto &P = state::Problem;
    for (std::int32_t i = 1; i <= P.EquationCount; ++i)
        if (P.Basis[i] < 1 || P.Basis[i] > P.VariableCount) return false;
    return true;
}

void copySourceTable()
{
    auto &P = state::Problem;
    const std::int32_t lastRow = addChecked(P.EquationCount, 1);
    const std::int32_t width = addChecked(P.VariableCount, 1);
    for (std::int32_t r = 1; r <= lastRow; ++r) {
        const state::Extended *from = P.SrcTable.rowRun(r, 1, width);
        state::Extended *to = P.WorkTable.rowRun(r, 1, width);
        for (std::int32_t c = 0; c < width; ++c)
            to[c] = from[c];
    }
}

// How the pivot of a pass is chosen.
enum class Rule {
    Primal,  // entering column (Dantzig), then the ratio test
    PrimalM, // the same with the objective's entries a + b·M
    Dual,    // leaving row (most negative b), then the dual ratio test
};

struct Phase {
    Tableau table;
    Rule rule;
    Direction direction;
    Stage stage;
};

// A pass's choice: {r, c} a pivot; primal {0, 0} optimal, {0, c} unbounded
// along c; dual {0, 0} optimal, {r, 0} no feasible solution (row r).
// `exact`: every entry as it stands, for a table just computed exactly
// (RelativeZero's residues are rounding's, and such a table has none).
PivotMark choose(const Phase &ph, bool exact = false)
{
    const Tableau &t = ph.table;
    PivotMark p;
    switch (ph.rule) {
    case Rule::Primal: p.col = exact ? enteringColumn(t, ph.direction) : enteringColumnTolerant(t, ph.direction); break;
    case Rule::PrimalM:
        p.col = exact ? mEnteringColumn(t, ph.direction) : mEnteringColumnTolerant(t, ph.direction);
        break;
    case Rule::Dual:
        p.row = exact ? dualLeavingRow(t) : dualLeavingRowTolerant(t);
        if (p.row != 0) p.col = exact ? dualEnteringColumn(t, p.row) : dualEnteringColumnTolerant(t, p.row);
        return p;
    }
    if (p.col != 0) p.row = exact ? leavingRow(t, p.col) : leavingRowTolerant(t, p.col);
    return p;
}

const char RecomputedNote[] = "Таблицю перераховано точно: залишки округлення змінили висновок";
const std::string CheckingNote = "висновок перевіряється в точних дробах…";

// How a search of the run ended. BackToPhaseOne: a step back at the first
// table of phase 2 (the student's run), which returns to phase 1 at the
// table before its last pivot.
enum class SearchEnd { Optimum, Unbounded, NoFeasibleRow, Limit, Stopped, BackToPhaseOne };

class Run {
public:
    Run(SolverHost &host, const RunOptions &options) : host_(host), options_(options), direction_(options.direction) {}

    RunOutcome dual();
    RunOutcome twoPhase();
    RunOutcome mMethod();
    bool locked() const { return locked_; }

private:
    void logBlock(const Phase &ph, std::int32_t step, std::string note = {});
    void markNext(const Phase &ph);
    void start(std::int32_t columns);
    // Step 7 of a run, once its first block is logged.
    void lock();
    // `back` keeps the search's blocks for a step back; a fresh search
    // starts it at its first block, one resumed after a step back from
    // phase 2 goes on with it.
    SearchEnd search(const Phase &ph, PivotMark &last, StepBack &back, bool fresh = true);
    // The search until exact arithmetic agrees with its outcome.
    SearchEnd certifiedSearch(const Phase &ph, PivotMark &last, StepBack &back, CheckedObjective objective,
                              state::Extended tolerance, bool fresh = true);
    // An outcome's final table, when the search made pivots since the
    // latest block.
    void logFinal(const Phase &ph);
    std::vector<PositiveArtificial> positiveArtificials(const Tableau &t, state::Extended tolerance) const;
    // The run's outcome at its step, read from t; shown() shows its box.
    RunOutcome ended(OutcomeKind kind, const Tableau &t) const;
    RunOutcome shown(const RunOutcome &outcome);
    RunOutcome report(SearchEnd end, const Phase &ph, PivotMark last);
    // The bound above which W or an artificial counts as positive: none
    // right after an exact recomputation.
    state::Extended verdictTolerance(state::Extended tolerance) const { return exact_ ? 0 : tolerance; }
    // Whether exact arithmetic agrees with the outcome the search ended in
    // (see OutcomeCheck.h). When it does not, the table becomes the exact
    // table of its basis, logged with a note, and false says: search on.
    bool certified(const Phase &ph, SearchEnd outcome, PivotMark last, CheckedObjective objective,
                   state::Extended tolerance);
    CheckAnswer ask(CheckRequest request);

    // The table was recomputed exactly and no pivot made since.
    bool exact_ = false;

    SolverHost &host_;
    const RunOptions &options_;
    Direction direction_;
    std::int32_t pivots_ = 0; // the step: pivots made in the whole run
    bool locked_ = false;
    Stage loggedStage_ = Stage::Plain;
    std::int32_t loggedStep_ = -1;
    // Phase 1's blocks for a step back from phase 2, and the log's block
    // count when phase 1's search ended (0: no return to phase 1).
    StepBack phaseOneBack_;
    std::size_t phaseOneEnd_ = 0;
};

void Run::logBlock(const Phase &ph, std::int32_t step, std::string note)
{
    RunLog.append(step, ph.table, ph.stage, std::move(note));
    Passes.add(PassEvent::Logged);
    state::Problem.ResultRow = RunLog.rowCount();
    host_.showResultsLog();
    loggedStage_ = ph.stage;
    loggedStep_ = step;
}

void Run::markNext(const Phase &ph)
{
    PivotMark p;
    // The student's run marks a pivot once it is chosen (as markNextPivot).
    if (Teaching.StudentChooses) {
        RunLog.markLatest(p);
        if (Teaching.on()) host_.showResultsLog();
        return;
    }
    try {
        p = choose(ph, exact_);
    } catch (const state::ArithmeticFault &) { // the pass itself will raise it: nothing marked
        state::establishFloatEnvironment();
    }
    RunLog.markLatest(p);
    if (Teaching.on()) host_.showResultsLog();
}

// A new log from the top, and the vertex bound of a table of `columns`
// variables: C(columns, m).
void Run::start(std::int32_t columns)
{
    auto &P = state::Problem;
    P.ResultRow = 0;
    P.StepLimit = vertexBound(columns, P.EquationCount);
}

void Run::lock()
{
    lockInput(host_);
    locked_ = true;
    if (Teaching.StepByStep) state::Problem.Paused = true; // as if Pause had been pressed at once
}

void Run::logFinal(const Phase &ph)
{
    if (loggedStage_ != ph.stage || loggedStep_ != pivots_) logBlock(ph, pivots_);
}

PivotRule pivotRule(Rule rule)
{
    switch (rule) {
    case Rule::Primal: return PivotRule::Primal;
    case Rule::PrimalM: return PivotRule::PrimalM;
    case Rule::Dual: return PivotRule::Dual;
    }
    return PivotRule::Primal;
}

SearchEnd Run::search(const Phase &ph, PivotMark &last, StepBack &back, bool fresh)
{
    PassGate gate(host_, ph.table, ph.direction, pivotRule(ph.rule), back, fresh);
    for (;;) {
        const PassGate::Turn turn = gate.next();
        if (turn == PassGate::Turn::Stop) return SearchEnd::Stopped;
        if (turn == PassGate::Turn::Back) {
            if (ph.stage == Stage::PhaseTwo && back.atFirst() && phaseOneEnd_ > 0) {
                // Phase 2's first table, the drive-outs and phase 1's
                // last table go with it.
                if (RunLog.canRemove(RunLog.blockCount() - phaseOneEnd_ + 1)) return SearchEnd::BackToPhaseOne;
                host_.showMessage(messages::backNotKept(), MsgKind::Warning);
            } else if (gate.stepBack()) {
                pivots_ = RunLog.latest().step;
                loggedStage_ = ph.stage;
                loggedStep_ = pivots_;
                markNext(ph);
                host_.showResultsLog();
            }
            continue;
        }
        last = gate.chosen().col != 0 ? gate.chosen() : choose(ph, exact_);
        Passes.add(last.row, last.col);
        // Pivot marks are the teaching options': a plain run logs its tables unmarked.
        if (Teaching.on()) {
            RunLog.markPass(pivots_, last);
            host_.showResultsLog();
        }
        // A Крок that ends a phase is spent: the next phase waits for its own.
        if (last.row == 0 || last.col == 0) Teaching.StepRequested = false;
        if (last.row == 0 && last.col == 0) return SearchEnd::Optimum;
        if (last.row == 0) return SearchEnd::Unbounded;
        if (last.col == 0) return SearchEnd::NoFeasibleRow;

        const bool artificialLeaves = (ph.stage == Stage::PhaseOne || ph.stage == Stage::MMethod)
                                      && Artificial.isArtificial(ph.table.basis()[last.row]);
        pivot(ph.table, last.row, last.col);
        pivots_ = addChecked(pivots_, 1);
        exact_ = false;
        if (artificialLeaves && !Artificial.artificialBasic()) {
            // The last artificial has left: the objective's artificial
            // part is known exactly, and the first phase is over.
            if (ph.rule == Rule::PrimalM) settleMParts();
            if (ph.stage == Stage::PhaseOne) settlePhaseOneRow();
        }
        if (gate.logs()) {
            logBlock(ph, pivots_, gate.takeNote());
            markNext(ph);
            gate.logged();
        }
        gate.passed();
        if (PassGate::beyondLimit(pivots_)) return SearchEnd::Limit;
    }
}

SearchEnd Run::certifiedSearch(const Phase &ph, PivotMark &last, StepBack &back, CheckedObjective objective,
                               state::Extended tolerance, bool fresh)
{
    for (;; fresh = false) {
        const SearchEnd outcome = search(ph, last, back, fresh);
        if (certified(ph, outcome, last, objective, tolerance)) return outcome;
    }
}

CheckAnswer Run::ask(CheckRequest request)
{
    using namespace std::chrono_literals;
    // A full-size basis of many-digit values can take seconds: on a thread
    // of its own, with the window's events handled meanwhile, and past the
    // exact analysis's 300 ms a line on the latest block says what goes on.
    std::future<CheckAnswer> answer = std::async(std::launch::async, outcomeChecker(), std::move(request));
    if (answer.wait_for(20ms) == std::future_status::ready) return answer.get();
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::string> note; // the latest block's own, while the progress line stands in for it
    do {
        host_.processMessages();
        if (!note && std::chrono::steady_clock::now() - start > 280ms && RunLog.blockCount() > 0) {
            note = RunLog.latest().note;
            RunLog.setLatestNote(note->empty() ? "Висновок перевіряється в точних дробах…"
                                               : *note + "; " + CheckingNote);
            host_.showResultsLog();
        }
    } while (answer.wait_for(5ms) != std::future_status::ready);
    if (note) {
        RunLog.setLatestNote(*note);
        host_.showResultsLog();
    }
    return answer.get();
}

bool Run::certified(const Phase &ph, SearchEnd outcome, PivotMark last, CheckedObjective objective,
                    state::Extended tolerance)
{
    if (outcomeChecker() == nullptr) return true;
    const auto &P = state::Problem;
    const auto &A = Artificial;
    const Tableau &t = ph.table;
    const state::Extended bound = verdictTolerance(tolerance);
    const bool penaltyLeft = objective == CheckedObjective::WithM && !positiveArtificials(t, bound).empty();
    CheckRequest q;
    switch (outcome) {
    case SearchEnd::Optimum:
        if (objective == CheckedObjective::PhaseOne)
            q.claim = t(t.objectiveRow(), t.freeTerm()) > bound ? Claim::NoFeasible : Claim::Feasible;
        else
            q.claim = penaltyLeft ? Claim::NoFeasible : Claim::Optimum;
        break;
    case SearchEnd::Unbounded:
        q.claim = penaltyLeft ? Claim::NoFeasible : Claim::Unbounded;
        q.column = last.col;
        break;
    case SearchEnd::NoFeasibleRow:
        q.claim = Claim::NoFeasibleRow;
        q.row = last.row;
        break;
    default: return true;
    }
    // The table the outcome is read from is the latest block while it is checked.
    logFinal(ph);
    q.objective = objective;
    q.direction = ph.direction;
    q.m = t.m();
    q.n = t.n();
    if (ph.stage != Stage::Dual) {
        q.artificials = A.artificials;
        for (std::int32_t i = 1; i <= q.m; ++i)
            q.negated.push_back(A.negated[i]);
        for (std::int32_t k = 1; k <= A.artificials; ++k)
            q.equationOf.push_back(A.equationOf[k]);
    }
    const std::int32_t width = t.freeTerm();
    for (std::int32_t i = 1; i <= q.m + 1; ++i) {
        const state::Extended *row = P.SrcTable.rowRun(i, 1, width);
        q.source.insert(q.source.end(), row, row + width);
    }
    for (std::int32_t i = 1; i <= q.m; ++i)
        q.basis.push_back(t.basis()[i]);
    q.value = t(t.objectiveRow(), width);
    q.objectiveRows = t.objectiveRows();

    const CheckAnswer a = ask(std::move(q));
    if (a.agrees) return true;
    // A table computed exactly that still disagrees, or a basis that cannot
    // be inverted: no box rather than a false one.
    if (a.table.empty() || exact_) throw std::runtime_error("exact certificate refused a run's outcome");
    for (std::int32_t i = 1; i <= t.lastRow(); ++i) {
        state::Extended *row = t.rowRun(i, 1, width);
        for (std::int32_t j = 0; j < width; ++j)
            row[j] = a.table[std::size_t(i - 1) * std::size_t(width) + std::size_t(j)];
    }
    exact_ = true;
    logBlock(ph, pivots_, RecomputedNote);
    if (Teaching.on()) markNext(ph);
    return false;
}

std::vector<PositiveArtificial> Run::positiveArtificials(const Tableau &t, state::Extended tolerance) const
{
    const auto &A = Artificial;
    std::vector<PositiveArtificial> positive;
    for (std::int32_t i = 1; i <= t.m(); ++i) {
        const std::int32_t k = t.basis()[i];
        if (!A.isArtificial(k) || !(t(i, t.freeTerm()) > tolerance)) continue;
        const std::int32_t j = k - A.n;
        positive.push_back({j, A.equationOf[j], options_.equationText(A.equationOf[j])});
    }
    return positive;
}

RunOutcome Run::ended(OutcomeKind kind, const Tableau &t) const
{
    RunOutcome o;
    o.kind = kind;
    o.direction = direction_;
    o.step = pivots_;
    o.limit = state::Problem.StepLimit;
    o.keepBasis(t.basis(), t.m());
    o.studentChose = Teaching.StudentChooses;
    o.refusedChoices = Teaching.Refused;
    o.notedChoices = Teaching.Noted;
    return o;
}

RunOutcome Run::shown(const RunOutcome &outcome)
{
    host_.showOutcome(outcome);
    return outcome;
}

// The specified boxes of a search's outcome, and the dual method's own.
RunOutcome Run::report(SearchEnd end, const Phase &ph, PivotMark last)
{
    switch (end) {
    case SearchEnd::Stopped:
    case SearchEnd::BackToPhaseOne: break;
    case SearchEnd::Limit: return shown(ended(OutcomeKind::VertexLimit, ph.table));
    case SearchEnd::Optimum: {
        logFinal(ph);
        RunOutcome o = ended(OutcomeKind::Optimum, ph.table);
        o.value = ph.table(ph.table.objectiveRow(), ph.table.freeTerm());
        return shown(o);
    }
    case SearchEnd::Unbounded: {
        logFinal(ph);
        if (Teaching.on()) {
            RunLog.markLatest({0, last.col});
            host_.showResultsLog();
        }
        RunOutcome o = ended(OutcomeKind::Unbounded, ph.table);
        o.column = last.col;
        return shown(o);
    }
    case SearchEnd::NoFeasibleRow: {
        logFinal(ph);
        RunOutcome o = ended(OutcomeKind::NoFeasibleSolution, ph.table);
        o.row = last.row;
        return shown(o);
    }
    }
    return ended(OutcomeKind::Stopped, ph.table);
}

RunOutcome Run::dual()
{
    auto &P = state::Problem;
    start(P.VariableCount);
    RunLog.start(P.EquationCount, P.VariableCount);
    host_.showArtificialColumns(0);
    const Phase ph{workTableau(), Rule::Dual, direction_, Stage::Dual};
    Passes.startOtherRun(RunKind::Dual, direction_, P.Basis, 0);
    logBlock(ph, 0, "Псевдоплан: оцінки оптимальні, від'ємні вільні члени виводить двоїстий симплекс-метод");
    if (Teaching.on()) markNext(ph);
    lock();
    PivotMark last;
    StepBack back;
    return report(certifiedSearch(ph, last, back, CheckedObjective::Plain, 0), ph, last);
}

RunOutcome Run::mMethod()
{
    buildArtificialStart();
    mObjective(direction_);
    auto &A = Artificial;
    Passes.startOtherRun(RunKind::MMethod, direction_, A.basis, A.artificials);
    start(addChecked(A.n, A.artificials));
    RunLog.start(A.m, A.n, A.artificials);
    host_.showArtificialColumns(A.artificials);
    const Phase ph{A.tableau(2), Rule::PrimalM, direction_, Stage::MMethod};
    const state::Extended tolerance = residueTolerance(ph.table);
    logBlock(ph, 0, artificialStartNote());
    if (Teaching.on()) markNext(ph);
    lock();

    PivotMark last;
    StepBack back;
    const SearchEnd outcome = certifiedSearch(ph, last, back, CheckedObjective::WithM, tolerance);
    if (outcome == SearchEnd::Optimum || outcome == SearchEnd::Unbounded) {
        // An artificial still positive: the penalty could not push it out.
        std::vector<PositiveArtificial> positive = positiveArtificials(ph.table, verdictTolerance(tolerance));
        if (!positive.empty()) {
            logFinal(ph);
            RunOutcome o = ended(OutcomeKind::NoFeasibleSolution, ph.table);
            o.positive = std::move(positive);
            return shown(o);
        }
    }
    return report(outcome, ph, last);
}

RunOutcome Run::twoPhase()
{
    auto &P = state::Problem;
    buildArtificialStart();
    auto &A = Artificial;
    Passes.startOtherRun(RunKind::TwoPhase, direction_, A.basis, A.artificials);
    start(addChecked(A.n, A.artificials));
    RunLog.start(A.m, A.n, A.artificials);
    host_.showArtificialColumns(A.artificials);
    const std::string firstNote = artificialStartNote();

    std::optional<Phase> one;
    state::Extended tolerance = 0;
    if (A.artificials > 0) {
        phaseOneObjective();
        one.emplace(Phase{A.tableau(1), Rule::Primal, Direction::Minimum, Stage::PhaseOne});
        tolerance = residueTolerance(one->table);
        logBlock(*one, 0, firstNote);
        if (Teaching.on()) markNext(*one);
        lock();
    }

    // Phase 1, then phase 2; again from phase 1 after a step back from
    // phase 2's first table.
    for (bool fresh = true;; fresh = false) {
        if (one) {
            PivotMark last;
            const SearchEnd outcome =
                certifiedSearch(*one, last, phaseOneBack_, CheckedObjective::PhaseOne, tolerance, fresh);
            if (outcome == SearchEnd::Stopped || outcome == SearchEnd::Limit) return report(outcome, *one, last);
            phaseOneEnd_ = Teaching.StudentChooses && phaseOneBack_.canGoBack() ? RunLog.blockCount() : 0;
            // W is bounded below by 0, so the phase ends at its optimum.
            logFinal(*one);
            if (one->table(one->table.objectiveRow(), one->table.freeTerm()) > verdictTolerance(tolerance)) {
                RunOutcome o = ended(OutcomeKind::NoFeasibleSolution, one->table);
                o.positive = positiveArtificials(one->table, verdictTolerance(tolerance));
                return shown(o);
            }
            for (std::int32_t i = 1; i <= A.m; ++i) {
                const std::int32_t k = A.basis[i];
                if (!A.isArtificial(k)) continue;
                const std::string name = basisLabel(k, A.n, A.artificials);
                const std::int32_t j = driveOutColumn(one->table, i, A.n, tolerance);
                if (j != 0) {
                    pivot(one->table, i, j);
                    exact_ = false;
                    Passes.add(PassEvent::Pivot, i, j);
                    pivots_ = addChecked(pivots_, 1);
                    logBlock(*one, pivots_,
                             name + " виведено з базису при нулі: ведучий елемент у рівнянні " + state::integerToText(i)
                                 + ", стовпець " + state::variableName(j));
                } else {
                    removeEquation(one->table, i);
                    Passes.add(PassEvent::RemoveRow, i);
                    logBlock(*one, pivots_,
                             "Рівняння " + state::integerToText(i) + " вилучено як зайве (лінійно залежне від інших), "
                                 + name + " з ним");
                }
            }
        }

        // Phase 2 on the variables' columns alone, in WorkTable.
        const std::int32_t width = addChecked(A.n, 1);
        for (std::int32_t i = 1; i <= A.m; ++i) {
            const state::Extended *from = A.table.rowRun(i, 1, width);
            state::Extended *to = P.WorkTable.rowRun(i, 1, width);
            for (std::int32_t j = 0; j < width; ++j)
                to[j] = from[j];
            P.Basis[i] = A.basis[i];
        }
        const std::int32_t objective = addChecked(A.m, 1);
        for (std::int32_t j = 1; j <= width; ++j)
            P.WorkTable(objective, j) = P.SrcTable(objective, j);
        const Phase two{workTableau(), Rule::Primal, direction_, Stage::PhaseTwo};
        exact_ = false; // phase 2's row is priced out anew
        priceOut(two.table);
        Passes.add(PassEvent::PhaseTwo);
        logBlock(two, pivots_,
                 A.artificials == 0 ? firstNote + "; L(x) виражено через небазисні змінні"
                                    : "Штучні стовпці вилучено, L(x) виражено через небазисні змінні");
        if (Teaching.on()) markNext(two);
        if (!P.InputLocked || A.artificials == 0) {
            lock();
        }
        PivotMark last;
        StepBack twoBack;
        const SearchEnd outcome = certifiedSearch(two, last, twoBack, CheckedObjective::Plain, 0);
        if (outcome != SearchEnd::BackToPhaseOne) return report(outcome, two, last);

        // Back into phase 1, at the table before its last pivot: the
        // blocks logged since phase 1's search ended go first.
        while (RunLog.blockCount() > phaseOneEnd_)
            RunLog.removeLatest();
        phaseOneBack_.back(host_, one->table);
        pivots_ = RunLog.latest().step;
        loggedStage_ = Stage::PhaseOne;
        loggedStep_ = pivots_;
        P.ResultRow = RunLog.rowCount();
        markNext(*one);
        host_.showResultsLog();
    }
}

} // namespace

StartCase chooseStart(Direction direction)
{
    auto &P = state::Problem;
    copySourceTable();
    if (!basisIsDistinct() || !basisInColumns()) return StartCase::ArtificialBasis;
    try {
        if (canonicalForm()) return StartCase::ArtificialBasis;
    } catch (const state::ArithmeticFault &) {
        state::establishFloatEnvironment();
        return StartCase::ArtificialBasis;
    }
    const std::int32_t m = P.EquationCount;
    const std::int32_t n = P.VariableCount;
    bool feasible = true;
    for (std::int32_t i = 1; i <= m; ++i)
        if (P.WorkTable(i, n + 1) < 0) feasible = false;
    if (feasible) return StartCase::NamedBasis;
    for (std::int32_t j = 1; j <= n; ++j) {
        const state::Extended d = P.WorkTable(m + 1, j);
        if (direction == Direction::Minimum ? d > 0 : d < 0) return StartCase::ArtificialBasis;
    }
    return StartCase::PseudoPlan;
}

std::optional<RunOutcome> runFromAnyBasis(SolverHost &host, const RunOptions &options)
{
    const Direction direction = options.direction;
    const StartCase start = chooseStart(direction);
    if (start == StartCase::NamedBasis) return std::nullopt;

    readTeachingOptions(options);
    const bool mMethod = options.method == ArtificialMethod::MMethod;
    // A fresh record at once, so that a run that fails early leaves none
    // of the run before; each method records its start once it is built.
    Passes.startOtherRun(start == StartCase::PseudoPlan ? RunKind::Dual
                         : mMethod                      ? RunKind::MMethod
                                                        : RunKind::TwoPhase,
                         direction, state::Problem.Basis, 0);
    Run run(host, options);
    RunOutcome outcome;
    try {
        if (start == StartCase::PseudoPlan)
            outcome = run.dual();
        else if (mMethod)
            outcome = run.mMethod();
        else
            outcome = run.twoPhase();
    } catch (...) {
        state::establishFloatEnvironment();
        if (!run.locked()) throw; // before the search, as a fault of a plain run's canonical form
        outcome = RunOutcome{};
        outcome.kind = OutcomeKind::Fault;
        outcome.direction = direction;
        outcome.limit = state::Problem.StepLimit;
        host.showOutcome(outcome);
    }
    if (run.locked()) unlockInput(host);
    return outcome;
}

} // namespace solver
