// simplex-bench: runs every section of bench/ and prints its figures.
// Run it from a Release build (scripts/bench.sh), with QT_QPA_PLATFORM=offscreen
// on a machine without a display.
#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "Figures.h"
#include "state/Extended.h"

namespace bench {

namespace {

// The number is both the sorting key and what the command line selects by. The title is kept as a
// bare pointer, so it must outlive the run, as a string literal does.
struct Section {
    int order;
    const char *title;
    SectionFn run;
};

// Sections are added during static initialization, whose order between source files is not fixed;
// a static inside the function is built at its first use, whichever file comes first.
std::vector<Section> &sections()
{
    static std::vector<Section> all;
    return all;
}

// Raised by report and failed; main turns it into the exit code.
int failures = 0;
int figures = 0;

} // namespace

// The result lets a call initialize a variable at namespace scope, and so run before main.
bool addSection(int order, const char *title, SectionFn run)
{
    sections().push_back({order, title, run});
    return true;
}

// Seconds on a clock that is not set back or forward; only differences between two readings mean
// anything.
double now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Sorts its own copy: 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5. An empty list gives NaN, which report
// fails wherever there is a goal.
double median(std::vector<double> values)
{
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

namespace {

bool measured(const Figure &f)
{
    if (!std::isfinite(f.value)) return false;
    switch (f.valid) {
    case Valid::Positive: return f.value > 0;
    case Valid::ZeroOrMore: return f.value >= 0;
    case Valid::Any: return true;
    }
    return false;
}

} // namespace

// The standing is how many times over the goal is met, and 1 or more passes. For at most 10, a
// value of 8 gives 1.25 and 12.5 gives 0.8. Zero, where valid, gets 1e300 instead of a division by
// zero.
void report(const Figure &f)
{
    ++figures;
    char standing[32] = "-";
    char target[48] = "-";
    const char *verdict = "INFO";
    if (f.goal != Goal::None) {
        std::snprintf(target, sizeof target, "%s %.4g", f.goal == Goal::AtMost ? "<=" : ">=", f.target);
        // A floor fails a value that is not a number, zero or negative by
        // itself; an upper bound would pass them, so they are caught first.
        const bool ok = f.goal == Goal::AtLeast || measured(f);
        const double s = !ok                      ? 0
                         : f.goal == Goal::AtMost ? (f.value > 0 ? f.target / f.value : 1e300)
                                                  : f.value / f.target;
        if (ok) std::snprintf(standing, sizeof standing, "%.3g", s);
        const bool pass = ok && s >= 1; // false for a NaN
        verdict = pass ? "PASS" : ok ? "FAIL" : "FAIL (not measured)";
        if (!pass) ++failures;
    }
    std::printf("  %-58s %14.6g %-10s %8s  %-12s %s\n", f.name.c_str(), f.value, f.unit.c_str(), standing, target,
                verdict);
    std::fflush(stdout);
}

void failed(const std::string &name, const std::string &why)
{
    ++figures;
    ++failures;
    std::printf("  %-58s %14s %-10s %8s  %-12s %s\n", name.c_str(), "-", "", "-", "", "FAIL");
    std::printf("    not measured: %s\n", why.c_str());
    std::fflush(stdout);
}

void note(const std::string &text) { std::printf("    %s\n", text.c_str()); }

} // namespace bench

int main(int argc, char **argv)
{
    // Qt picks its platform when the application object is built, so this comes first; the
    // start-up probe's child process inherits it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The probe sets up its own application, and a process can have only one, so it branches off
    // before app exists.
    if (argc > 1 && std::string(argv[1]) == "--first-window") return bench::firstWindowProbe(argc, argv);
    QApplication app(argc, argv);
    state::establishFloatEnvironment();

    // The event pump of a real application: a shown top-level window.
    QWidget window;
    window.resize(640, 480);
    window.show();
    QCoreApplication::processEvents();

    std::printf("simplex-bench (%s build)\n", BENCH_BUILD_TYPE);
    if (std::string(BENCH_BUILD_TYPE) != "Release")
        std::printf("  warning: not a Release build, the figures do not stand for the program\n");
    std::printf("  %-58s %14s %-10s %8s  %-12s %s\n", "figure", "value", "unit", "to target", "target", "");

    auto &all = bench::sections();
    // Equal numbers keep the order in which they were added.
    std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.order < b.order; });
    // simplex-bench 350 370: only the sections with these numbers.
    std::vector<int> only;
    for (int i = 1; i < argc; ++i)
        only.push_back(std::atoi(argv[i]));
    for (const auto &s : all) {
        // With no numbers given, every section runs.
        if (!only.empty() && std::find(only.begin(), only.end(), s.order) == only.end()) continue;
        std::printf("\n%s\n", s.title);
        s.run();
    }
    std::printf("\n%d figures failed\n", bench::failures);
    return bench::failures == 0 ? 0 : 1;
}
