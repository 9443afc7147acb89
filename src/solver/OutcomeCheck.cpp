/*
 * Holds the process-wide checker pointer, null until installed; being atomic, it can be set and
 * read across threads.
 */
#include "solver/OutcomeCheck.h"

#include <atomic>

namespace solver {

namespace {

std::atomic<OutcomeChecker> Installed{nullptr};

} // namespace

void setOutcomeChecker(OutcomeChecker check) { Installed = check; }

OutcomeChecker outcomeChecker() { return Installed; }

} // namespace solver
