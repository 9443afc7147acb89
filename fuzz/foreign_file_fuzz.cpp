// libFuzzer target over the foreign-file path: an LP or MPS text (the first
// byte chooses: even LP, odd MPS) read by GLPK's readers, handed through
// GLPK's plain format as the reader process hands it back, and converted to
// the natural form and the grid's table. Here GLPK reads in this process
// (the walls and limits are the reader's, tested from outside). Built and
// run by scripts/fuzz.sh foreign_file. Besides crashes and sanitizer reports
// it stops on a broken invariant:
//   - a problem GLPK read comes back from the plain format and its exact
//     values (as the reader hands it back) with the same rows, columns and
//     values, bit for bit, and converts the same way;
//   - an accepted problem has an objective and a coefficient for every
//     variable in every row;
//   - a refusal says why;
//   - a converted problem fits the grid (1 <= m <= 100, m < n <= 101).
#include <glpk.h>
#include <setjmp.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/EqualityForm.h"
#include "model/ForeignFile.h"
#include "reader/GlpkRead.h"
#include "state/Extended.h"

namespace {

[[noreturn]] void broken(const char *what, const std::string &detail)
{
    std::fprintf(stderr, "\n*** invariant broken: %s\n    %s\n", what, detail.c_str());
    std::abort();
}

// GLPK's own error path would abort: it leaves GLPK's environment, which
// is freed and made anew, as GLPK's manual allows.
jmp_buf glpkFault;
void onGlpkFault(void *) { longjmp(glpkFault, 1); }

// Bytes as a file GLPK can open by name, never on disk.
struct MemoryFile {
    int fd = memfd_create("fuzz", MFD_CLOEXEC);
    ~MemoryFile() { close(fd); }
    std::string name() const { return "/proc/self/fd/" + std::to_string(fd); }
};

std::string describe(const model::LinearProblem &p)
{
    std::string s = (p.maximize ? "max " : "min ") + p.objectiveConstant.get_str();
    for (const auto &v : p.variables)
        s += " " + v.name + "[" + (v.lower ? v.lower->get_str() : "") + "," + (v.upper ? v.upper->get_str() : "") + "]";
    for (const auto &q : p.objective)
        s += " " + q.get_str();
    for (const auto &c : p.constraints) {
        s += " |" + std::to_string(int(c.sense)) + " " + c.rhs.get_str();
        for (const auto &q : c.coefficients)
            s += " " + q.get_str();
    }
    return s;
}

void check(const model::LinearProblem &problem)
{
    const std::size_t nv = problem.variables.size();
    if (problem.objective.size() != nv) broken("accepted", "objective of " + std::to_string(problem.objective.size()));
    for (const auto &c : problem.constraints)
        if (c.coefficients.size() != nv)
            broken("accepted", "a row of " + std::to_string(c.coefficients.size()) + " coefficients");
    std::string whyNot;
    const auto form = model::toEqualityForm(problem, whyNot);
    if (!form) {
        if (whyNot.empty()) broken("conversion", "refused without a reason");
        return;
    }
    const state::ProblemData data = model::gridProblem(*form);
    if (data.m < 1 || data.m > 100 || data.n <= data.m || data.n > 101)
        broken("conversion", "m = " + std::to_string(data.m) + ", n = " + std::to_string(data.n));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    state::establishFloatEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1) return 0;
    const reader::Format format = data[0] % 2 ? reader::Format::Mps : reader::Format::Lp;
    MemoryFile file;
    if (write(file.fd, data + 1, size - 1) != ssize_t(size - 1)) return 0;
    // What the reader says of a refused file is the file's too (a model's
    // printf reaches it): its explanation never fails, whatever it is.
    if (model::explainGlpk(file.name(),
                           file.name() + ":" + std::string(reinterpret_cast<const char *>(data + 1), size - 1))
            .what.empty())
        broken("refusal", "no explanation");

    glp_prob *volatile p = nullptr;
    if (setjmp(glpkFault)) {
        glp_free_env();
        return 0;
    }
    glp_error_hook(onGlpkFault, nullptr);
    p = glp_create_prob();
    bool read = false;
    model::LinearProblem problem, back;
    model::ForeignError error, backError;
    bool converted = false, backConverted = false;
    {
        reader::GlpkOutput output;
        read = reader::readWithGlpk(file.name().c_str(), format, p, output);
        if (!read && output.text().empty()) broken("refusal", "GLPK said nothing");
        if (read) {
            converted = model::problemFromGlpk(p, problem, error);
            // Through the plain format, as the reader hands it back.
            MemoryFile plain;
            if (glp_write_prob(p, 0, plain.name().c_str()) != 0) broken("plain format", "not written");
            glp_prob *q = glp_create_prob();
            if (glp_read_prob(q, 0, plain.name().c_str()) != 0) broken("plain format", "not read back");
            if (!reader::applyExactValues(q, reader::exactValues(p))) broken("exact values", "not taken");
            backConverted = model::problemFromGlpk(q, back, backError);
            glp_delete_prob(q);
        }
    }
    glp_delete_prob(p);
    glp_error_hook(nullptr, nullptr);
    if (!read) return 0;
    if (converted != backConverted) broken("plain format", "converts differently: " + error.what + backError.what);
    if (!converted) {
        if (error.what.empty()) broken("conversion", "refused without a reason");
        return 0;
    }
    if (describe(problem) != describe(back)) broken("plain format", describe(problem) + "\n    " + describe(back));
    check(problem);
    return 0;
}
