// libFuzzer target over the problem file reader. Built and run by
// scripts/fuzz.sh problem_file. Besides crashes and sanitizer reports it
// stops on a broken invariant:
//   - a refused file names a line within the file (or just past its end, for
//     a missing line) and says what is wrong;
//   - an accepted file holds m and n in range with n > m, and a basis of
//     X1..Xn;
//   - what was read, written again and read back, is the same problem bit for
//     bit, and writing that gives the same text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "files/ProblemFile.h"
#include "state/Extended.h"

namespace {

[[noreturn]] void broken(const char *what, const std::string &detail)
{
    std::fprintf(stderr, "\n*** invariant broken: %s\n    %s\n", what, detail.c_str());
    std::abort();
}

bool sameBits(state::Extended a, state::Extended b) { return std::memcmp(&a, &b, 10) == 0; }

bool same(const state::ProblemData &a, const state::ProblemData &b)
{
    if (a.m != b.m || a.n != b.n || a.maximum != b.maximum) return false;
    for (std::int32_t r = 1; r <= a.m; ++r)
        if (a.basis[r] != b.basis[r]) return false;
    for (std::int32_t r = 1; r <= a.m + 1; ++r)
        for (std::int32_t c = 1; c <= a.n + 1; ++c)
            if (!sameBits(a.values(r, c), b.values(r, c))) return false;
    return true;
}

int lineCount(std::string_view bytes)
{
    int lines = 0;
    for (char ch : bytes)
        lines += ch == '\n';
    return lines + (bytes.empty() || bytes.back() != '\n' ? 1 : 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    state::establishFloatEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    state::ProblemData problem;
    files::ReadError error;
    if (!files::readProblem(bytes, problem, error)) {
        if (error.what.empty()) broken("refusal", "no reason given");
        if (error.line < 0 || error.line > lineCount(bytes) + 1)
            broken("refusal", "line " + std::to_string(error.line) + " of a file of " + std::to_string(lineCount(bytes))
                                  + " lines: " + error.what);
        return 0;
    }
    if (problem.m < 1 || problem.m > state::MaxEquations || problem.n < 2 || problem.n > state::MaxVariables
        || problem.n <= problem.m)
        broken("accepted", "m = " + std::to_string(problem.m) + ", n = " + std::to_string(problem.n));
    for (std::int32_t r = 1; r <= problem.m; ++r)
        if (problem.basis[r] < 1 || problem.basis[r] > problem.n)
            broken("accepted", "basis of row " + std::to_string(r) + " is " + std::to_string(problem.basis[r]));

    const std::string text = files::writeProblem(problem);
    state::ProblemData back;
    if (!files::readProblem(text, back, error))
        broken("write and read",
               "the written file is refused at line " + std::to_string(error.line) + ": " + error.what + "\n" + text);
    if (!same(problem, back)) broken("write and read", "the problem read back differs:\n" + text);
    if (files::writeProblem(back) != text) broken("write and read", "written twice, two texts:\n" + text);
    return 0;
}
