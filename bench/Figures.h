#pragma once
// The benchmark's figures and its sections.
//
// A section is one function that measures and reports its figures; every
// .cpp of bench/ may add sections with BENCH_SECTION, and main() runs them in
// the order of their numbers (solver 100.., grids 200.., start-up 300..).
// Each figure prints one line: name, value, unit, how it stands to its
// target (>= 1 passes: target/value for an upper bound, value/target for a
// floor), the target, PASS or FAIL; a figure without a target prints INFO.
// A measurement that failed never passes: a figure with an upper bound whose
// value is not a number, infinite, negative or (unless a zero is what it can
// truly measure) zero is a FAIL, and so is a figure reported by failed().
// simplex-bench exits 1 when any figure failed.
#include <cstdint>
#include <string>
#include <vector>

namespace ui {
class TFormMain;
}

namespace bench {

enum class Goal { None, AtMost, AtLeast };

// The values a measurement can truly give: a time, a rate or a size is
// positive; a difference, a count of what should not happen or a ratio of
// processor time can be zero; a growth of memory can be negative.
enum class Valid { Positive, ZeroOrMore, Any };

struct Figure {
    std::string name;
    double value = 0;
    std::string unit;
    Goal goal = Goal::None;
    double target = 0;
    Valid valid = Valid::Positive;
};

void report(const Figure &figure);
// A figure whose measurement could not be taken (a child process that did
// not finish, or exited wrongly): a FAIL line that says why.
void failed(const std::string &name, const std::string &why);
// A line of explanation under the section's figures.
void note(const std::string &text);

using SectionFn = void (*)();
bool addSection(int order, const char *title, SectionFn run);

// Seconds on a monotonic clock.
double now();
// The median; not a number for no values, so that a figure of none fails.
double median(std::vector<double> values);

// m = 100, n = 101 in the window, SrcTable and WorkTable of distinct values.
void fillFullSize(ui::TFormMain &w);

// m = 100 dense equations over n = 101 variables in the problem state that
// every one needs an artificial for, with a solution x0 > 0 (b = A x0), a
// basis naming X1 in each and an objective of both signs; the same for a
// seed.
void fullSizeArtificial(std::uint64_t seed);

// The child process of the start-up figure (simplex-bench --first-window).
int firstWindowProbe(int argc, char **argv);

} // namespace bench

#define BENCH_CONCAT2(a, b) a##b
#define BENCH_CONCAT(a, b) BENCH_CONCAT2(a, b)
#define BENCH_SECTION(order, title, fn)                                                                                \
    static const bool BENCH_CONCAT(benchSection_, __LINE__) = ::bench::addSection(order, title, fn)
