// libFuzzer target over the problem editor's text and its conversion to the
// grid's equality form. Built and run by scripts/fuzz.sh problem_text.
// Besides crashes and sanitizer reports it stops on a broken invariant:
//   - a refused text names a line within the text and a column within that
//     line (counted in characters, one past the end at most) and says what
//     is wrong;
//   - an accepted text has an objective and a coefficient for every variable
//     in every row;
//   - a converted problem fits the grid (1 <= m <= 100, m < n <= 101), names
//     a basis of distinct columns within X1..Xn, a slack row its own slack,
//     and its legend has a line for every column.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/EqualityForm.h"
#include "model/ProblemText.h"
#include "state/Extended.h"

namespace {

[[noreturn]] void broken(const char *what, const std::string &detail)
{
    std::fprintf(stderr, "\n*** invariant broken: %s\n    %s\n", what, detail.c_str());
    std::abort();
}

// The lines of the text and the characters of each (UTF-8 lead bytes, a
// broken byte counted as one).
std::vector<int> lineLengths(std::string_view text)
{
    std::vector<int> lengths{0};
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (ch == '\n')
            lengths.push_back(0);
        else if ((b & 0xC0) != 0x80)
            ++lengths.back();
    }
    return lengths;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    state::establishFloatEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    model::LinearProblem problem;
    model::TextError error;
    if (!model::readProblemText(text, problem, error)) {
        const std::vector<int> lengths = lineLengths(text);
        if (error.what.empty()) broken("refusal", "no reason given");
        if (error.line < 1 || error.line > int(lengths.size()))
            broken("refusal",
                   "line " + std::to_string(error.line) + " of " + std::to_string(lengths.size()) + ": " + error.what);
        if (error.column < 1 || error.column > lengths[std::size_t(error.line - 1)] + 1)
            broken("refusal", "column " + std::to_string(error.column) + " of a line of "
                                  + std::to_string(lengths[std::size_t(error.line - 1)])
                                  + " characters: " + error.what);
        return 0;
    }
    const std::size_t nv = problem.variables.size();
    if (nv == 0 || problem.objective.size() != nv)
        broken("accepted", "objective of " + std::to_string(problem.objective.size()));
    for (const auto &c : problem.constraints)
        if (c.coefficients.size() != nv)
            broken("accepted", "a row of " + std::to_string(c.coefficients.size()) + " coefficients");

    std::string sizeError;
    const auto form = model::toEqualityForm(problem, sizeError);
    if (!form) {
        if (sizeError.empty()) broken("conversion", "refused without a reason");
        return 0;
    }
    if (form->m < 1 || form->m > state::MaxEquations || form->n <= form->m || form->n > state::MaxVariables)
        broken("conversion", "m = " + std::to_string(form->m) + ", n = " + std::to_string(form->n));
    std::set<int> named;
    for (const int k : form->basis) {
        if (k < 1 || k > form->n) broken("conversion", "basis X" + std::to_string(k));
        if (!named.insert(k).second) broken("conversion", "X" + std::to_string(k) + " named twice");
    }
    bool artificial = false;
    for (int i = 0; i < form->m; ++i) {
        const int k = form->basis[std::size_t(i)];
        if (form->rhs[std::size_t(i)] < 0) artificial = true;
        bool unit = form->rows[std::size_t(i)][std::size_t(k - 1)] == 1;
        for (int r = 0; r < form->m && unit; ++r)
            if (r != i && form->rows[std::size_t(r)][std::size_t(k - 1)] != 0) unit = false;
        if (!unit) artificial = true;
    }
    if (artificial && !form->needsArtificial) broken("conversion", "a row without its own basis, no artificial basis");
    if (form->legend.size() < std::size_t(form->n))
        broken("conversion", "a legend of " + std::to_string(form->legend.size()) + " lines");
    const state::ProblemData grid = model::gridProblem(*form);
    (void)grid;
    const auto lines = model::modelValues(problem, *form, std::vector<long double>(std::size_t(form->n), 1.0L), 0.0L);
    if (lines.size() != nv + 1) broken("values", std::to_string(lines.size()) + " lines");
    return 0;
}
