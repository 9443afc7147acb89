// simplex-bench: runs every section of bench/ and prints its figures.
// Run it from a Release build (scripts/bench.sh), with QT_QPA_PLATFORM=offscreen
// on a machine without a display.
#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Figures.h"
#include "state/Extended.h"

namespace bench {

namespace {

struct Section {
    int order;
    const char *title;
    SectionFn run;
};

std::vector<Section> &sections()
{
    static std::vector<Section> all;
    return all;
}

int failures = 0;
int figures = 0;

} // namespace

bool addSection(int order, const char *title, SectionFn run)
{
    sections().push_back({order, title, run});
    return true;
}

double now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void report(const Figure &f)
{
    ++figures;
    char standing[32] = "-";
    char target[48] = "-";
    const char *verdict = "INFO";
    if (f.goal != Goal::None) {
        const double s = f.goal == Goal::AtMost ? (f.value > 0 ? f.target / f.value : 1e300) : f.value / f.target;
        std::snprintf(standing, sizeof standing, "%.3g", s);
        std::snprintf(target, sizeof target, "%s %.4g", f.goal == Goal::AtMost ? "<=" : ">=", f.target);
        verdict = s >= 1 ? "PASS" : "FAIL";
        if (s < 1) ++failures;
    }
    std::printf("  %-58s %14.6g %-10s %8s  %-12s %s\n", f.name.c_str(), f.value, f.unit.c_str(), standing, target,
                verdict);
    std::fflush(stdout);
}

void note(const std::string &text) { std::printf("    %s\n", text.c_str()); }

} // namespace bench

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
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
    std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.order < b.order; });
    // simplex-bench 350 370: only the sections with these numbers.
    std::vector<int> only;
    for (int i = 1; i < argc; ++i)
        only.push_back(std::atoi(argv[i]));
    for (const auto &s : all) {
        if (!only.empty() && std::find(only.begin(), only.end(), s.order) == only.end()) continue;
        std::printf("\n%s\n", s.title);
        s.run();
    }
    std::printf("\n%d figures with a target failed\n", bench::failures);
    return bench::failures == 0 ? 0 : 1;
}
