#include "solver/PassGate.h"

#include "solver/Tableau.h"

namespace solver {

PassGate::PassGate(SolverHost &host, const Tableau &table, Direction direction, PivotRule rule, StepBack &back,
                   bool fresh)
    : host_(host), table_(table), direction_(direction), rule_(rule), back_(back)
{
    if (Teaching.StudentChooses && fresh) back_.start();
}

PassGate::Turn PassGate::next()
{
    auto &P = state::Problem;
    chosen_ = {};
    note_.clear();
    for (;;) {
        host_.processMessages();
        if (host_.terminated() || P.StopRequested) return Turn::Stop;
        // Крок makes one pass, paused or not, and pauses after it.
        stepping_ = Teaching.StepRequested;
        if (!P.Paused || stepping_) return Turn::Pass;
        const PauseAction a = Teaching.StudentChooses ? studentPause(host_, table_, direction_, rule_) : PauseAction{};
        switch (a.kind) {
        case PauseAction::Kind::Wait:
            // Sleep on the event queue rather than spin on it: a paused
            // search then costs no processor time, and the Pause, Stop and
            // close commands still come through, each as an event.
            host_.searchWaits();
            host_.waitForMessages();
            continue;
        case PauseAction::Kind::Back: return Turn::Back;
        case PauseAction::Kind::Pass:
            // The student's pivot was checked against this very table: the
            // pass makes it as it would make its own.
            chosen_ = a.pivot;
            note_ = a.note;
            stepping_ = true;
            return Turn::Pass;
        case PauseAction::Kind::Outcome: return Turn::Pass; // a terminal table: its pass ends the search
        }
    }
}

bool PassGate::stepBack()
{
    if (!back_.back(host_, table_)) return false;
    state::Problem.ResultRow = RunLog.rowCount();
    return true;
}

void PassGate::logged()
{
    if (Teaching.StudentChooses) back_.logged();
}

void PassGate::passed()
{
    if (stepping_) {
        Teaching.StepRequested = false;
        state::Problem.Paused = true;
    }
    if (Teaching.StudentChooses) Teaching.clearRequests(); // asked of the table before
}

} // namespace solver
