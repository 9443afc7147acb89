#pragma once
// GLPK's own readers of the other programs' formats, and GLPK's terminal
// output kept instead of printed. The reader executable runs them walled
// off; the fuzz target runs them in its own process. Needs GLPK, no Qt and
// nothing of the program's other layers.
#include <glpk.h>

#include <array>
#include <cstddef>
#include <string>

namespace reader {

enum class Format { Lp, Mps, MathProg };

// GLPK's terminal output while an object lives: the first part kept whole
// and the latest lines after it, in fixed buffers (an allocation may be what
// failed when GLPK reports).
class GlpkOutput {
public:
    GlpkOutput();
    ~GlpkOutput();
    GlpkOutput(const GlpkOutput &) = delete;
    GlpkOutput &operator=(const GlpkOutput &) = delete;

    // How much has been said, to forget what follows (the fixed MPS reading
    // after the free one).
    std::size_t mark() const { return headSize_; }
    void rewind(std::size_t mark);

    bool contains(const char *words) const;
    std::string text() const;

private:
    static int hook(void *info, const char *s);
    void add(const char *s);

    // Not cleared: only what was said is read, and clearing 200 KiB took a
    // tenth of a small file's whole reading.
    std::array<char, 192 * 1024> head_;
    std::size_t headSize_ = 0;
    std::array<char, 8 * 1024> tail_; // a ring of the latest output past the head
    std::size_t tailEnd_ = 0;
    bool tailFull_ = false;
    bool cut_ = false;
};

// The file read into p (empty on entry): free MPS first and the fixed
// columns when that fails, a MathProg model with its data section. False
// when GLPK refuses it; its reasons are in the output.
bool readWithGlpk(const char *path, Format format, glp_prob *p, GlpkOutput &output);

// GLPK's plain format (glp_write_prob) keeps names, bounds, kinds and the
// objective's constant, but writes numbers with 15 significant digits: not
// every double reads back as itself. The exact values go after it, each a
// hexadecimal float: "c J V" an objective coefficient (J = 0 the constant),
// "r I LB UB" a row's bounds, "b J LB UB" a column's, "a I J V" a matrix
// element. Applied to the problem read back from the plain format, they
// make it the problem GLPK read, bit for bit.
std::string exactValues(glp_prob *p);
// False when a line does not fit the problem (nothing is then trusted).
bool applyExactValues(glp_prob *p, const std::string &values);

// The size of the grid the problem becomes: a row for each side of a
// constraint and each finite upper bound, a column for each slack, each
// negative part of a free variable and each shift of a bound.
struct GridSize {
    long m = 0;
    long n = 0;
};
GridSize gridSizeOf(glp_prob *p);

} // namespace reader
